#include "HomeLayerFixture.h"

#include "game/gameplay/GamePlayScene.h"
#include "game/screens/AchieveScene.h"
#include "game/screens/ItemUnlocked.h"
#include "game/screens/Leaderboard.h"
#include "game/screens/Settings.h"
#include "game/screens/ShopScene.h"
#include "game/ui/Info.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchListener.h"

using engine::SkeletonNode;
using engine::Vec2;

namespace {

// Points of the landscape (see the mound and wave layout): on the hidden hat's mound where nothing
// lies in front of it, on the back mound that stands behind the top of the hat's mound, and on
// the back row of waves where it covers the second back mound.
const Vec2 ON_HAT_MOUND{300.0f, 280.0f};
// On the hat's mound, under the announcement's frame but below its button.
const Vec2 ON_HAT_MOUND_UNDER_DIALOG{300.0f, 250.0f};
const Vec2 ABOVE_HAT_MOUND{300.0f, 326.0f};
const Vec2 WAVE_OVER_BACK_MOUND{500.0f, 220.0f};
const Vec2 EMPTY_SKY{100.0f, 700.0f};

} // namespace

TEST_F(HomeLayerTest, TheHatMoundUnlocksItsAccessoryOnceAndEveryMoundTapClicks)
{
    ASSERT_NE(showHome(SHOW_HOME), nullptr);
    ASSERT_FALSE(game.isItemUnlocked("moundhat"));
    SkeletonNode* const hatMound = mound("moundhat");

    testsupport::tap(ON_HAT_MOUND);
    EXPECT_TRUE(isBouncing(*hatMound));
    EXPECT_TRUE(game.isItemUnlocked("moundhat"));
    EXPECT_EQ(hostCalls("trackEvent Mound Hat Discovered"), 1);
    EXPECT_EQ(hostCalls("trackEvent Item Unlocked"), 1);
    EXPECT_EQ(soundsStarted("UI_Button_6.mp3"), 1);
    EXPECT_NE(dynamic_cast<ItemUnlocked*>(openDialog()), nullptr);

    // While the dialog is open the landscape takes no taps; once it is closed, later taps only
    // bounce the mound and click.
    testsupport::runSeconds(1.0);
    testsupport::tap(ON_HAT_MOUND_UNDER_DIALOG);
    EXPECT_EQ(soundsStarted("UI_Button_6.mp3"), 1);
    testsupport::pressBack();
    testsupport::runSeconds(0.2);
    ASSERT_EQ(openDialog(), nullptr);
    testsupport::tap(ON_HAT_MOUND);
    testsupport::tap(ON_HAT_MOUND);
    ASSERT_TRUE(isBouncing(*hatMound));
    EXPECT_FALSE(hatMound->getCurrent(1)->isComplete());
    EXPECT_EQ(hostCalls("trackEvent Mound Hat Discovered"), 1);
    EXPECT_EQ(hostCalls("trackEvent Item Unlocked"), 1);
    EXPECT_EQ(soundsStarted("UI_Button_6.mp3"), 3);
    EXPECT_EQ(openDialog(), nullptr);
}

TEST_F(HomeLayerTest, AnotherMoundOnlyBouncesAndClicks)
{
    ASSERT_NE(showHome(SHOW_HOME), nullptr);
    // Just above the hat mound's box the back mound behind it takes the tap.
    testsupport::tap(ABOVE_HAT_MOUND);
    EXPECT_FALSE(isBouncing(*mound("moundhat")));
    const std::vector<SkeletonNode*> all = mounds();
    EXPECT_TRUE(isBouncing(*all.front()));
    EXPECT_FALSE(game.isItemUnlocked("moundhat"));
    EXPECT_EQ(hostCalls("trackEvent Mound Hat Discovered"), 0);
    EXPECT_EQ(soundsStarted("UI_Button_6.mp3"), 1);
}

TEST_F(HomeLayerTest, TheHatStaysFoundAcrossHomeScreens)
{
    game.setItemUnlocked("moundhat");
    host.calls.clear();
    ASSERT_NE(showHome(SHOW_HOME), nullptr);
    testsupport::tap(ON_HAT_MOUND);
    EXPECT_TRUE(isBouncing(*mound("moundhat")));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(soundsStarted("UI_Button_6.mp3"), 1);
}

TEST_F(HomeLayerTest, WavesAndTheSkyTakeTapsAndDoNothing)
{
    ASSERT_NE(showHome(SHOW_HOME), nullptr);
    // Whatever lies under the home screen never sees its taps.
    int screenTaps = 0;
    engine::TouchListener* const underneath = engine::TouchListener::create();
    underneath->onTouchBegan = [&screenTaps](const engine::Touch&, engine::Event&) {
        ++screenTaps;
        return true;
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(underneath, screen);

    for (const Vec2& point : {WAVE_OVER_BACK_MOUND, EMPTY_SKY}) {
        SCOPED_TRACE(point.x);
        testsupport::tap(point);
        for (SkeletonNode* const each : mounds()) EXPECT_FALSE(isBouncing(*each));
        EXPECT_EQ(soundsStarted("UI_Button_6.mp3"), 0);
        EXPECT_TRUE(host.calls.empty());
        EXPECT_EQ(screenTaps, 0);
    }
    // Just above the waves the mound behind them answers.
    testsupport::tap(WAVE_OVER_BACK_MOUND + Vec2{0.0f, 20.0f});
    EXPECT_TRUE(isBouncing(*mounds()[1]));
}

TEST_F(HomeLayerTest, ATapThatEndsOffTheMoundDoesNothing)
{
    ASSERT_NE(showHome(SHOW_HOME), nullptr);
    testsupport::press(ON_HAT_MOUND);
    testsupport::release(EMPTY_SKY);
    EXPECT_FALSE(isBouncing(*mound("moundhat")));
    EXPECT_FALSE(game.isItemUnlocked("moundhat"));
    EXPECT_EQ(soundsStarted("UI_Button_6.mp3"), 0);
}

TEST_F(HomeLayerTest, TheSmallButtonsOpenTheirDialogsOnTheScreen)
{
    ASSERT_NE(showHome(SHOW_HOME), nullptr);
    const struct {
        HomeLayer::Tag button;
        bool (*opened)(KDialog*);
    } cases[] = {
        {HomeLayer::TAG_SETTINGS, [](KDialog* d) { return dynamic_cast<Settings*>(d) != nullptr; }},
        {HomeLayer::TAG_LEADERBOARD, [](KDialog* d) { return dynamic_cast<Leaderboard*>(d) != nullptr; }},
        {HomeLayer::TAG_HELP, [](KDialog* d) { return dynamic_cast<Info*>(d) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        testsupport::tap(home->getChildByTag(c.button)->getPosition());
        EXPECT_TRUE(c.opened(openDialog()));
        testsupport::pressBack();
        testsupport::runSeconds(0.2);
        EXPECT_EQ(openDialog(), nullptr);
    }
    // Opening the dialogs only asks the host for its state.
    for (const std::string& call : host.calls) {
        EXPECT_TRUE(call == "isFBConnected" || call == "IsPushNotificationsEnabled") << call;
    }
}

TEST_F(HomeLayerTest, ShopAndAchievementsAreScreensOfTheirOwnThatLeadBackHome)
{
    const struct {
        HomeLayer::Tag button;
        bool (*shown)(engine::Node*);
    } cases[] = {
        {HomeLayer::TAG_SHOP, [](engine::Node* n) { return dynamic_cast<ShopScene*>(n) != nullptr; }},
        {HomeLayer::TAG_ACHIEVEMENTS, [](engine::Node* n) { return dynamic_cast<AchieveScene*>(n) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_NE(showHome(SHOW_HOME), nullptr);
        testsupport::tap(home->getChildByTag(c.button)->getPosition());
        const engine::Scene* const running = engine::Director::getInstance().getRunningScene();
        ASSERT_EQ(running->getChildrenCount(), 1u);
        EXPECT_TRUE(c.shown(running->getChildren().front()));
        EXPECT_EQ(home->getParent(), nullptr);

        testsupport::pressBack();
        const engine::Scene* const back = engine::Director::getInstance().getRunningScene();
        ASSERT_EQ(back->getChildrenCount(), 1u);
        const auto* const gameplay = dynamic_cast<GamePlayScene*>(back->getChildren().front());
        ASSERT_NE(gameplay, nullptr);
        EXPECT_EQ(gameplay->getRunState(), HOME);
    }
}
