#include "HomeLayerFixture.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchListener.h"

using engine::SkeletonNode;
using engine::Vec2;

namespace {

// Points of the landscape (see the mound and wave layout): on the hidden hat's mound where nothing
// lies in front of it, on the back mound that stands behind the top of the hat's mound, and on
// the back row of waves where it covers the second back mound.
const Vec2 ON_HAT_MOUND{300.0f, 280.0f};
const Vec2 ABOVE_HAT_MOUND{300.0f, 312.0f};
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

    // Later taps only bounce it and click.
    testsupport::runSeconds(1.0);
    testsupport::tap(ON_HAT_MOUND);
    testsupport::tap(ON_HAT_MOUND);
    ASSERT_TRUE(isBouncing(*hatMound));
    EXPECT_FALSE(hatMound->getCurrent(1)->isComplete());
    EXPECT_EQ(hostCalls("trackEvent Mound Hat Discovered"), 1);
    EXPECT_EQ(hostCalls("trackEvent Item Unlocked"), 1);
    EXPECT_EQ(soundsStarted("UI_Button_6.mp3"), 3);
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
