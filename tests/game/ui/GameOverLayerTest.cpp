/*
 * Puts a game-over overlay on a test screen and checks its texts, layout and fade, and where its
 * buttons and keys lead. A button as large as the screen lies underneath, so input that slips past
 * the overlay shows up in the log as a click on tag 5, while calls to the platform are recorded in
 * host.calls. Tests clear these records just before the action they judge. Those that use the
 * overlay's buttons first wait for the fade-in, because until then taps go to the run below.
 */
#include "ScreenFixture.h"

#include "game/app/Notifications.h"
#include "game/gameplay/GamePlayScene.h"
#include "game/screens/GetOrbs.h"
#include "game/screens/ShopScene.h"
#include "game/ui/GameOverLayer.h"
#include "game/ui/KvoLabel.h"
#include "game/ui/NoVideo.h"

#include "engine/scene/Sprite.h"

#include <algorithm>

using testsupport::pressBack;
using testsupport::runSeconds;
using testsupport::tap;

namespace {

using Calls = std::vector<std::string>;

// A finished run on a screen: its game-over overlay made and shown as the gameplay scene does.
class GameOverLayerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Comes before any overlay is made. A fatal failure in SetUp also keeps the test body from
        // running without the sheet.
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("game3.plist"));
        screen->addButton(5, 0, 0, 800, 1420);
        enterScreen();
    }

    GameOverLayer* showGameOver(int score, int earned)
    {
        GameOverLayer* const layer = GameOverLayer::create();
        // ASSERT_NE can't be used in a function that returns a value, so the failure is recorded
        // here and the null check below keeps show from being called on nothing.
        EXPECT_NE(layer, nullptr);
        if (layer != nullptr) {
            // Only the run's own figures are handed over; the best score and the balance come from
            // what the game has stored.
            layer->show(screen, {{GameOverLayer::GAME_SCORE, score}, {GameOverLayer::EARNED_ORBS, earned}});
        }
        return layer;
    }

    GameOverLayer* fadedIn(int score = 300, int earned = 7)
    {
        GameOverLayer* const layer = showGameOver(score, earned);
        // Outlasts the fade, which ItFadesInOverTheScreenBelowItsDialogs finds complete after 0.55
        // s.
        runSeconds(0.6);
        return layer;
    }

    static std::string text(const GameOverLayer& layer, const char* name)
    {
        // A dynamic_cast of null gives null, so a missing child and a child of another type both
        // end as "(none)" instead of a crash.
        const auto* const label = dynamic_cast<const KvoLabel*>(layer.getChildByName(name));
        return label != nullptr ? label->getString() : "(none)";
    }

    // As the tests below show, tag 0 shares, 1 plays again, 2 opens the shop, 3 goes home, 4 and 5
    // are the orb counter and 6 offers a video.
    static engine::Node* button(const GameOverLayer& layer, int tag) { return layer.getChildByTag(tag); }

    testsupport::MockHostServices& host = install.host();
};

// The node of the running scene's only child, when it is of type T.
template <typename T>
T* runningScreen()
{
    const engine::Scene* const scene = engine::Director::getInstance().getRunningScene();
    // Guards front(), which must not be called on an empty list. Callers get null here just as
    // they do for a screen of another type.
    if (scene == nullptr || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front());
}

} // namespace

TEST_F(GameOverLayerTest, ItShowsTheRunBesideTheBestAndTheBalanceStored)
{
    // The stored best is higher than the run's 300, so the label can't pass by repeating the run's
    // score.
    game.addScoreToScoreList(500);
    game.addOrbs(40, false);
    // Cleared after the setup, so that the check for no calls at the end covers the overlay alone.
    host.calls.clear();
    const GameOverLayer* const belowBest = showGameOver(300, 7);
    EXPECT_EQ(text(*belowBest, "game-score"), "300");
    EXPECT_EQ(text(*belowBest, "high-score"), "best: 500");
    EXPECT_EQ(text(*belowBest, "earned-orbs"), "orbs earned: 7");
    EXPECT_EQ(text(*belowBest, "total-coins"), "40");
    // The run was stored before it ended: the overlay only shows it.
    EXPECT_EQ(game.getHighScoreList(), std::vector<int>{500});
    EXPECT_EQ(game.getTotalgameOver(), 0);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(GameOverLayerTest, ItFadesInOverTheScreenBelowItsDialogs)
{
    GameOverLayer* const layer = showGameOver(300, 7);
    EXPECT_EQ(layer->getName(), "game-over-layer");
    EXPECT_EQ(layer->getParent(), screen);
    EXPECT_EQ(layer->getLocalZOrder(), 5);
    EXPECT_LT(layer->getLocalZOrder(), screen->getFadingLayer()->getLocalZOrder());
    EXPECT_EQ(layer->getChildrenCount(), 14u);
    EXPECT_EQ(layer->getOpacity(), 0);
    // Checked apart from the layer because the two end at different values: the children at 255,
    // the layer at 230, about 90 percent, which lets a little of the run show through.
    for (const engine::Node* child : layer->getChildren()) EXPECT_EQ(child->getOpacity(), 0);

    runSeconds(0.25);
    EXPECT_GT(layer->getOpacity(), 0);
    EXPECT_LT(layer->getOpacity(), 230);
    runSeconds(0.3);
    EXPECT_EQ(layer->getOpacity(), 230);
    for (const engine::Node* child : layer->getChildren()) EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(layer->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(GameOverLayerTest, TheButtonsLieAroundThePlayButton)
{
    const GameOverLayer* const layer = showGameOver(300, 7);
    const engine::Vec2 play{400.0f, 1420.0f * 0.48f};
    // The play button is the reference point, at (400, 681.6). The shop button, for example, is
    // then due at (272, 545.6).
    EXPECT_EQ(button(*layer, 1)->getPosition(), play);
    EXPECT_FLOAT_EQ(button(*layer, 1)->getScale(), 0.79f);
    EXPECT_EQ(button(*layer, 2)->getPosition(), play + engine::Vec2(-128.0f, -136.0f));
    EXPECT_EQ(button(*layer, 3)->getPosition(), play + engine::Vec2(128.0f, -136.0f));
    EXPECT_FLOAT_EQ(button(*layer, 3)->getScale(), 1.08f);
    EXPECT_EQ(button(*layer, 6)->getPosition(), play + engine::Vec2(0.0f, -202.0f));
    EXPECT_EQ(button(*layer, 0)->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
    EXPECT_EQ(button(*layer, 0)->getPosition(), engine::Vec2(800.0f * 0.54f, 1420.0f * 0.63f));
    // Taken from the measured lower edge of the video button, 10 points under it, so the expected
    // row of the orb counter, 85 points lower still, moves with that button's size.
    const float captionY = button(*layer, 6)->getBoundingBox().getMinY() - 10.0f;
    EXPECT_EQ(button(*layer, 4)->getPosition(), engine::Vec2(800.0f * 0.43f, captionY - 85.0f));
    EXPECT_EQ(button(*layer, 5)->getPosition(), engine::Vec2(800.0f * 0.46f, captionY - 85.0f));
    EXPECT_EQ(layer->getChildByName("total-coins"), button(*layer, 5));
    // Anchored at its right edge, so a longer score grows to the left, away from the share button,
    // whose left edge is fixed at 800 * 0.54 = 432.
    EXPECT_EQ(layer->getChildByName("game-score")->getAnchorPoint(), engine::Vec2(1.0f, 0.5f));

    // Set before the second overlay is made, which then gets a play button of 0.7 instead of 0.79.
    game.setScreenType(SCREEN_4_3);
    const GameOverLayer* const small = showGameOver(300, 7);
    EXPECT_FLOAT_EQ(button(*small, 1)->getScale(), 0.7f);
}

TEST_F(GameOverLayerTest, TapsReachTheRunBelowOnlyUntilTheOverlayShows)
{
    const GameOverLayer* const layer = showGameOver(300, 7);
    host.calls.clear();
    const engine::Vec2 playAgain = middleOf(*button(*layer, 1));
    // No waiting before this tap: the overlay is attached but not yet faded in, so a tap in the
    // middle of its play button still lands on button 5 below.
    tap(playAgain);
    EXPECT_EQ(log, screenClick(5, playAgain));
    EXPECT_TRUE(host.calls.empty());

    log.clear();
    runSeconds(0.6);
    // One tap on bare overlay and one on a label. Neither hits a button, yet the overlay must keep
    // both from the run.
    tap(40, 40);
    tap(middleOf(*layer->getChildByName("game-score")));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(GameOverLayerTest, ShareSendsTheRunsScore)
{
    const GameOverLayer* const layer = fadedIn(300);
    host.calls.clear();
    tap(middleOf(*button(*layer, 0)));
    EXPECT_EQ(host.calls, (Calls{"shareScoreFB 300"}));
}

TEST_F(GameOverLayerTest, PlayAgainHomeAndShopLeaveForTheirScreens)
{
    const GameOverLayer* const again = fadedIn();
    host.calls.clear();
    tap(middleOf(*button(*again, 1)));
    ASSERT_FALSE(host.calls.empty());
    // Only the first call is pinned, which leaves the new scene free to make calls of its own
    // after it.
    EXPECT_EQ(host.calls.front(), "trackEvent Game Started");
    ASSERT_NE(runningScreen<GamePlayScene>(), nullptr);
    EXPECT_EQ(runningScreen<GamePlayScene>()->getShowingMode(), SHOW_NEW_RUN);

    for (const int tag : {3, 2}) {
        // The previous tap replaced the running scene, so each pass needs a fresh scene and
        // screen. Both are fixture members that enterScreen and showGameOver work on, which is why
        // they are assigned and not declared here.
        scene = engine::Scene::create();
        screen = TestScreen::create(log);
        enterScreen();
        const GameOverLayer* const layer = fadedIn();
        host.calls.clear();
        tap(middleOf(*button(*layer, tag)));
        if (tag == 3) {
            ASSERT_NE(runningScreen<GamePlayScene>(), nullptr);
            EXPECT_EQ(runningScreen<GamePlayScene>()->getShowingMode(), SHOW_HOME);
        } else {
            EXPECT_NE(runningScreen<ShopScene>(), nullptr);
        }
        // Searches the whole list, since the event must not turn up at any point when the run
        // isn't restarted.
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "trackEvent Game Started"), 0) << tag;
    }
}

TEST_F(GameOverLayerTest, TheOrbCountersOpenTheGetOrbsDialogAboveTheOverlay)
{
    for (const int tag : {4, 5}) {
        const GameOverLayer* const layer = fadedIn();
        tap(middleOf(*button(*layer, tag)));
        ASSERT_EQ(screen->getFadingLayer()->getChildrenCount(), 1u) << tag;
        EXPECT_NE(dynamic_cast<GetOrbs*>(screen->getFadingLayer()->getChildren().back()), nullptr) << tag;
        // Closes the dialog and waits out its hide, so the next pass starts with an empty fading
        // layer.
        pressBack();
        runSeconds(0.2);
    }
}

TEST_F(GameOverLayerTest, AVideoIsWatchedWhenOneIsReadyElseTheNoVideoDialogOpens)
{
    const GameOverLayer* const layer = fadedIn();
    host.calls.clear();
    tap(middleOf(*button(*layer, 6)));
    // The order counts: the host is asked whether a video is ready before it is told to play one.
    EXPECT_EQ(host.calls, (Calls{"isVideoAdReady", "watchVideoAd"}));
    EXPECT_EQ(screen->getFadingLayer()->getChildrenCount(), 0u);

    host.videoAdReady = false;
    host.calls.clear();
    tap(middleOf(*button(*layer, 6)));
    EXPECT_EQ(host.calls, (Calls{"isVideoAdReady"}));
    ASSERT_EQ(screen->getFadingLayer()->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<NoVideo*>(screen->getFadingLayer()->getChildren().back()), nullptr);
}

TEST_F(GameOverLayerTest, TheTotalFollowsOrbChangesWhileShown)
{
    const GameOverLayer* const layer = fadedIn();
    host.giveCoins("watchVideoAd", 0);
    EXPECT_EQ(text(*layer, "total-coins"), "20");
    // With false the balance grows to 25 unannounced. The two events that follow are not ones the
    // label answers to, so it still reads 20.
    game.addOrbs(5, false);
    game.triggerEvent(SCORE_REFRESHED_NOTIFICATION);
    game.triggerEvent(WATCH_VIDEO_SUCCESS_NOTIFICATION);
    EXPECT_EQ(text(*layer, "total-coins"), "20");
    // With true the change is announced and the label takes up the whole balance: 20 + 5 + 1 = 26,
    // the unannounced 5 included.
    game.addOrbs(1, true);
    EXPECT_EQ(text(*layer, "total-coins"), "26");
}

TEST_F(GameOverLayerTest, HideTakesTheOverlayAway)
{
    GameOverLayer* const layer = fadedIn();
    // Hiding takes the layer off its parent, which may hold the last reference. The extra one
    // keeps it alive for the getParent check and is given back below.
    layer->retain();
    layer->hide();
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(screen->getChildByName("game-over-layer"), nullptr);
    layer->release();
    tap(40, 40);
    EXPECT_EQ(log, screenClick(5, {40, 40}));
}

TEST_F(GameOverLayerTest, ReturnPlaysAgainAndOtherKeysForButtonsStopAtTheOverlay)
{
    fadedIn();
    log.clear();
    host.calls.clear();
    testsupport::pressKey(engine::KeyCode::P);
    // Empty records on both sides show that P pressed no button of the overlay and did not fall
    // through to the screen.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(host.calls.empty());

    testsupport::pressKey(engine::KeyCode::ENTER);
    ASSERT_FALSE(host.calls.empty());
    // The same first call and showing mode as after a tap on the play button, so the key takes the
    // same way out.
    EXPECT_EQ(host.calls.front(), "trackEvent Game Started");
    ASSERT_NE(runningScreen<GamePlayScene>(), nullptr);
    EXPECT_EQ(runningScreen<GamePlayScene>()->getShowingMode(), SHOW_NEW_RUN);
}
