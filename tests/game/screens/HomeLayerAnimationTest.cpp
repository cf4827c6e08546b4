#include "HomeLayerFixture.h"

using engine::Node;
using engine::SkeletonNode;

namespace {

struct Snapshot {
    engine::Vec2 position;
    float scale;
};

// Where every animated element of the home screen is now.
std::vector<Snapshot> snapshot(const HomeLayer& home)
{
    std::vector<Snapshot> all;
    for (const Node* child : home.getChildren()) all.push_back({child->getPosition(), child->getScale()});
    return all;
}

float hitBoxHeight(const SkeletonNode& mound)
{
    return mound.getChildByTag(HomeLayer::TAG_MOUND)->getContentSize().height;
}

const HomeLayer::Tag SCALING_BUTTONS[] = {HomeLayer::TAG_PLAY, HomeLayer::TAG_SHOP, HomeLayer::TAG_LEADERBOARD,
                                          HomeLayer::TAG_SETTINGS, HomeLayer::TAG_ACHIEVEMENTS};

} // namespace

TEST_F(HomeLayerTest, BackFromAnotherScreenEverythingIsInPlaceAtOnce)
{
    ASSERT_NE(showHome(SHOW_HOME), nullptr);
    const std::vector<Snapshot> atOnce = snapshot(*home);
    EXPECT_EQ(home->getChildByName("logotype")->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(dynamic_cast<SkeletonNode*>(home->getChildByName("logotype"))->getCurrent(0), nullptr);
    EXPECT_EQ(dynamic_cast<SkeletonNode*>(home->getChildByName("sun"))->getCurrent(0)->getAnimationName(), "default");
    for (const HomeLayer::Tag tag : SCALING_BUTTONS) EXPECT_FLOAT_EQ(home->getChildByTag(tag)->getScale(), 1.0f);

    // Nothing but the waves moves afterwards.
    testsupport::runSeconds(1.0);
    const std::vector<Snapshot> later = snapshot(*home);
    ASSERT_EQ(later.size(), atOnce.size());
    for (std::size_t i = 0; i < later.size(); ++i) {
        if (home->getChildren()[i]->getTag() == HomeLayer::TAG_WAVE) continue;
        EXPECT_EQ(later[i].position, atOnce[i].position) << i;
        EXPECT_EQ(later[i].scale, atOnce[i].scale) << i;
    }
}

TEST_F(HomeLayerTest, AfterStartUpEverythingFliesIn)
{
    // The layout the entrance ends in is the one shown at once in the other mode.
    ASSERT_NE(showHome(SHOW_HOME), nullptr);
    std::vector<Snapshot> layout = snapshot(*home);
    engine::Director::getInstance().reset();
    engine::seedRandom(9);
    ASSERT_NE(showHome(SHOW_HOME_ENTRANCE), nullptr);

    // At the start the sun is off to the right, the buttons have no size and the mounds and waves
    // wait below the screen.
    const Node* const sun = home->getChildByName("sun");
    EXPECT_GT(sun->getPositionX(), W);
    for (const HomeLayer::Tag tag : SCALING_BUTTONS) EXPECT_FLOAT_EQ(home->getChildByTag(tag)->getScale(), 0.0f);
    EXPECT_FLOAT_EQ(home->getChildByName("btn-info")->getScale(), 1.0f);
    for (SkeletonNode* const each : mounds()) EXPECT_FLOAT_EQ(each->getPositionY(), -hitBoxHeight(*each) / 2);
    for (int z : {3, 4, 5}) {
        for (Node* const wave : waves(z)) EXPECT_FLOAT_EQ(wave->getPositionY(), -(50.0f + wave->getContentSize().height));
    }
    const auto logo = dynamic_cast<SkeletonNode*>(home->getChildByName("logotype"))->getCurrent(0);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getAnimationName(), "enter");
    EXPECT_FALSE(logo->isLoop());

    // The sun overshoots to the left before it settles.
    testsupport::runSeconds(0.17);
    EXPECT_LT(sun->getPositionX(), 0.68f * W);

    testsupport::runSeconds(1.0);
    const std::vector<Snapshot> settled = snapshot(*home);
    ASSERT_EQ(settled.size(), layout.size());
    for (std::size_t i = 0; i < settled.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(settled[i].position.y, layout[i].position.y, 0.01f);
        if (home->getChildren()[i]->getTag() != HomeLayer::TAG_WAVE) {
            EXPECT_NEAR(settled[i].position.x, layout[i].position.x, 0.01f);
        }
        EXPECT_FLOAT_EQ(settled[i].scale, layout[i].scale);
    }
}

TEST_F(HomeLayerTest, PlayFliesEverythingOutAndCallsBackOnceTheLayerHasGone)
{
    ASSERT_NE(showHome(SHOW_HOME), nullptr);
    const Node* const play = home->getChildByTag(HomeLayer::TAG_PLAY);
    testsupport::tap(play->getPosition());
    EXPECT_EQ(hostCalls("trackEvent Game Started"), 1);

    // Taps during the fly-out change nothing: the run starts once.
    testsupport::runSeconds(0.05);
    testsupport::tap(play->getPosition());
    testsupport::tap(300.0f, 280.0f);
    EXPECT_EQ(hostCalls("trackEvent Game Started"), 1);
    EXPECT_FALSE(game.isItemUnlocked("moundhat"));

    // Just before the hand-over everything has left the screen.
    testsupport::runFrames(static_cast<int>(1.1 * 60) - 4);
    EXPECT_EQ(playCallbacks, 0);
    EXPECT_EQ(home->getParent(), screen);
    // The sun waits where its fly-in began, far enough out for none of its rays to show.
    EXPECT_NEAR(home->getChildByName("sun")->getPositionX(), W + 150.0f, 0.01f);
    for (const HomeLayer::Tag tag : SCALING_BUTTONS) EXPECT_FLOAT_EQ(home->getChildByTag(tag)->getScale(), 0.0f);
    EXPECT_FLOAT_EQ(home->getChildByName("btn-info")->getScale(), 0.0f);
    for (SkeletonNode* const each : mounds()) EXPECT_NEAR(each->getPositionY(), -hitBoxHeight(*each) / 2, 0.01f);
    for (int z : {3, 4, 5}) {
        for (Node* const wave : waves(z)) EXPECT_NEAR(wave->getPositionY(), -(50.0f + wave->getContentSize().height), 0.01f);
    }
    EXPECT_EQ(dynamic_cast<SkeletonNode*>(home->getChildByName("logotype"))->getCurrent(0)->getAnimationName(), "exit");

    testsupport::runSeconds(0.15);
    EXPECT_EQ(playCallbacks, 1);
    EXPECT_TRUE(homeHadGoneAtCallback);
    EXPECT_EQ(home->getParent(), nullptr);
    EXPECT_EQ(home->getNumberOfRunningActions(), 0u);

    testsupport::runSeconds(2.0);
    EXPECT_EQ(playCallbacks, 1);
    EXPECT_EQ(hostCalls("trackEvent Game Started"), 1);
}

TEST_F(HomeLayerTest, PlayDuringTheFlyInStillEndsOffScreen)
{
    ASSERT_NE(showHome(SHOW_HOME_ENTRANCE), nullptr);
    // The play button has just begun to grow.
    testsupport::runSeconds(0.2);
    Node* const play = home->getChildByTag(HomeLayer::TAG_PLAY);
    ASSERT_GT(play->getScale(), 0.1f);
    testsupport::tap(play->getPosition());
    EXPECT_EQ(hostCalls("trackEvent Game Started"), 1);

    testsupport::runSeconds(1.0);
    for (const HomeLayer::Tag tag : SCALING_BUTTONS) EXPECT_FLOAT_EQ(home->getChildByTag(tag)->getScale(), 0.0f);
    for (SkeletonNode* const each : mounds()) EXPECT_LT(each->getPositionY(), 0.0f);
    testsupport::runSeconds(0.2);
    EXPECT_EQ(playCallbacks, 1);
}

TEST_F(HomeLayerTest, WithoutItsPicturesTheScreenStillStartsARun)
{
    const testsupport::TempDirectory emptyAssets;
    install.useAssets(emptyAssets.path());
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    ASSERT_NE(showHome(SHOW_HOME_ENTRANCE), nullptr);
    EXPECT_TRUE(mounds().empty());
    testsupport::runSeconds(1.0);

    // The play button has no picture to tap: the run starts from the code the button calls.
    home->onClickPlay();
    testsupport::runSeconds(1.3);
    EXPECT_EQ(playCallbacks, 1);
    EXPECT_EQ(hostCalls("trackEvent Game Started"), 1);
}
