#include "SocialDialogFixture.h"

#include "game/app/FriendScores.h"

#include "engine/render/Image.h"
#include "engine/render/OffscreenRenderer.h"

#include <memory>

using engine::Color4B;
using engine::Vec2;

namespace {

// The dialogs drawn offscreen over the home screen at 540 x 960, once the music has settled.
class SocialDialogDrawTest : public SocialDialogTest {
protected:
    void SetUp() override
    {
        SocialDialogTest::SetUp();
        engine::Director& director = engine::Director::getInstance();
        director.setFrameSize({540.0f, 960.0f});
        director.setDesignResolutionSize({W, H});
        renderer = engine::OffscreenRenderer::create(540, 960);
        ASSERT_NE(renderer, nullptr);
        director.setRenderer(renderer.get());
    }

    void TearDown() override
    {
        SocialDialogTest::TearDown();
        engine::Director::getInstance().setRenderer(nullptr);
        renderer.reset();
    }

    engine::Image drawFrame(const std::string& file)
    {
        testsupport::runSeconds(0.5);
        renderer->drawScene(*engine::Director::getInstance().getRunningScene());
        engine::Image frame = renderer->readFrame();
        EXPECT_TRUE(frame.savePng(std::string(SKYPLINK_BINARY_DIR) + "/" + file));
        return frame;
    }

    // The frame's pixel under a design point.
    static Color4B pixelAt(const engine::Image& frame, const Vec2& point)
    {
        const int x = static_cast<int>(point.x * static_cast<float>(frame.width) / W);
        const int y = static_cast<int>(point.y * static_cast<float>(frame.height) / H);
        return frame.getPixel(x, frame.height - 1 - y);
    }

    std::unique_ptr<engine::OffscreenRenderer> renderer;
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
    testsupport::tap(W / 2 - 150, H / 2 + 415 - 27);
    const engine::Image you = drawFrame("leaderboard-you.png");
    ASSERT_GT(you.width, 0);
}

TEST_F(SocialDialogDrawTest, LeaderboardOfferingToConnect)
{
    ASSERT_NE(openLeaderboard(), nullptr);
    ASSERT_GT(drawFrame("leaderboard-connect.png").width, 0);
}

TEST_F(SocialDialogDrawTest, Settings)
{
    host.fbConnected = true;
    ASSERT_NE(openSettings(), nullptr);
    ASSERT_GT(drawFrame("settings.png").width, 0);
}
