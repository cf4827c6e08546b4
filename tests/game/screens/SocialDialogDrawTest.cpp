/*
 * Renders the leaderboard and settings dialogs to saved pictures and samples single pixels to tell
 * which panel is in front and how the switches stand. Connection state, scores and screen type are
 * set before a dialog is opened, and drawFrame() then lets time pass before taking the picture.
 * Tests without pixel checks assert only that a picture came out, leaving its looks to the eye.
 */
#include "SocialDialogFixture.h"

#include "game/app/FriendScores.h"

#include "engine/render/Image.h"

#include "support/ScreenDrawing.h"

#include <cstdlib>

using engine::Color4B;
using engine::Vec2;
using testsupport::brightness;
using testsupport::pixelAt;

namespace {

// The dialogs drawn offscreen over the home screen at 540 x 960, once the music has settled.
class SocialDialogDrawTest : public SocialDialogTest {
protected:
    void SetUp() override
    {
        SocialDialogTest::SetUp();
        // A fatal failure here keeps the test body from running, so no test draws without an open
        // target.
        ASSERT_TRUE(drawing.open(540, 960, {W, H}));
    }

    void TearDown() override
    {
        // The base teardown runs first, while the drawing is still open, in the reverse order of
        // SetUp().
        SocialDialogTest::TearDown();
        drawing.close();
    }

    engine::Image drawFrame(const std::string& file)
    {
        testsupport::runSeconds(0.5);
        return drawing.drawRunningScene(file);
    }

    // The pixel is the colour, give or take the picture's shading.
    static bool isNear(const Color4B& pixel, const engine::Color3B& colour)
    {
        // Alpha is ignored and the limit is exclusive: a channel of 200 matches 161 but not 160.
        return std::abs(pixel.r - colour.r) < 40 && std::abs(pixel.g - colour.g) < 40 && std::abs(pixel.b - colour.b) < 40;
    }

    testsupport::ScreenDrawing drawing;
};

} // namespace

TEST_F(SocialDialogDrawTest, LeaderboardWithBothPanelsFilled)
{
    game.setUserInfo("p1", "Robin");
    for (const int score : {1520, 980, 310}) game.addScoreToScoreList(score);
    host.fbConnected = true;
    host.responseFriendsScore(R"([{"id":"f1","score":2400,"name":"Alexandra Montgomery-Fitzwilliam"},)"
                              R"({"id":"p1","score":1520,"name":"Robin"},{"id":"f2","score":75,"name":"Zoë"}])");
    ASSERT_NE(openLeaderboard(), nullptr);
    const engine::Image friends = drawFrame("leaderboard-friends.png");
    ASSERT_GT(friends.width, 0);
    // Taps the left tab to bring its panel to the front; the friends panel was in front in the
    // first picture.
    testsupport::tap(W / 2 - 150, H / 2 + 415 - 27);
    const engine::Image you = drawFrame("leaderboard-you.png");
    ASSERT_GT(you.width, 0);

    // The panel in front hides the one behind; of the back panel only its tab shows, dimmed.
    const Vec2 body{W / 2, H / 2 - 200};
    EXPECT_EQ(pixelAt(friends, body), pixelAt(you, body));
    const Vec2 youTab{W / 2 - 200, H / 2 + 415 - 20};
    const Vec2 friendsTab{W / 2 + 200, H / 2 + 415 - 20};
    EXPECT_GT(brightness(pixelAt(friends, friendsTab)), brightness(pixelAt(friends, youTab)) + 30);
    EXPECT_GT(brightness(pixelAt(you, youTab)), brightness(pixelAt(you, friendsTab)) + 30);
}

TEST_F(SocialDialogDrawTest, LeaderboardOfferingToConnect)
{
    ASSERT_NE(openLeaderboard(), nullptr);
    ASSERT_GT(drawFrame("leaderboard-connect.png").width, 0);
}

TEST_F(SocialDialogDrawTest, Settings)
{
    host.fbConnected = true;
    Settings* const dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    const engine::Image frame = drawFrame("settings.png");
    ASSERT_GT(frame.width, 0);

    // Each track shows its state's colour beside the thumb: logged in on, push notifications off.
    const engine::Node* const login = dialog->findDescendantByName(Settings::THUMB_NAME)->getParent();
    // The search by name yields one thumb, so the tag confirms that it sits on the login track.
    ASSERT_EQ(login->getTag(), Settings::TAG_LOGIN);
    // The thumb covers one end of the track, so the on state is sampled a quarter along and the
    // off state three quarters along.
    EXPECT_TRUE(isNear(pixelAt(frame, worldAt(*login, {0.25f, 0.5f})), Settings::SWITCH_ON_COLOUR));
    const engine::Node* push = nullptr;
    for (const engine::Node* child : login->getParent()->getChildren()) {
        if (child->getTag() == Settings::TAG_PUSH) push = child;
    }
    ASSERT_NE(push, nullptr);
    EXPECT_TRUE(isNear(pixelAt(frame, worldAt(*push, {0.75f, 0.5f})), Settings::SWITCH_OFF_COLOUR));
}

TEST_F(SocialDialogDrawTest, BothDialogsOnAShortScreen)
{
    // Reopens the drawing that SetUp() opened, now with a 4:3 picture and a shorter design height.
    ASSERT_TRUE(drawing.open(768, 1024, {W, 1067.5f}));
    game.setScreenType(SCREEN_4_3);
    ASSERT_NE(openLeaderboard(), nullptr);
    ASSERT_GT(drawFrame("leaderboard-4-3.png").width, 0);
    // The leaderboard must be closed first, since openSettings() taps a button on the same home
    // screen beneath it.
    testsupport::pressBack();
    testsupport::runSeconds(0.2);
    ASSERT_NE(openSettings(), nullptr);
    ASSERT_GT(drawFrame("settings-4-3.png").width, 0);
}
