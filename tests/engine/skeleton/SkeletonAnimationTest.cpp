#include "SkeletonFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class SkeletonAnimationTest : public SkeletonFixture {
protected:
    void recordEvents()
    {
        skeleton->setEventListener([this](const TrackEntry& entry, const std::string& name) {
            events.push_back(entry.getAnimationName() + ":" + name);
        });
        skeleton->setEndListener([this](const TrackEntry& entry) { ends.push_back(entry.getAnimationName()); });
    }

    const SkeletonBone& bone(const std::string& name) { return *skeleton->findBone(name); }

    std::vector<std::string> events;
    std::vector<std::string> ends;
};

} // namespace

TEST_F(SkeletonAnimationTest, LoopingEventFiresOncePerPassWhateverTheFrameStep)
{
    // "idle" lasts 1 s and fires "tick" at 0.5 s of every pass.
    const struct {
        float step;
        int frames;
        std::size_t ticks;
    } cases[] = {
        {1.0f / 60.0f, 160, 3}, // 2.67 s in small steps
        {0.3f, 9, 3},           // steps of 0.3 s jump over the event time
        {0.7f, 1, 1},           // one step past the event
        {2.7f, 1, 3},           // one step over three passes
        {0.2f, 2, 0},           // not there yet
        {0.25f, 10, 2},         // a step that ends on the event time leaves it to the next step
        {0.25f, 11, 3},
    };
    for (const auto& c : cases) {
        events.clear();
        recordEvents();
        ASSERT_NE(skeleton->setAnimation(0, "idle", true), nullptr);
        frames(c.frames, c.step);
        EXPECT_EQ(events, std::vector<std::string>(c.ticks, "idle:tick")) << "step " << c.step;
        EXPECT_TRUE(ends.empty()) << "a looping animation never ends";
    }
}

TEST_F(SkeletonAnimationTest, NonLoopingAnimationFiresItsEventsInOrderAndEndsOnce)
{
    recordEvents();
    skeleton->setAnimation(0, "launch", false);
    frames(1, 0.9f); // jumps over both events in one step
    EXPECT_EQ(events, (std::vector<std::string>{"launch:launch-game", "launch:enter-bot"}));
    EXPECT_TRUE(ends.empty());
    frames(120);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(ends, (std::vector<std::string>{"launch"}));
    ASSERT_NE(skeleton->getCurrent(0), nullptr);
    EXPECT_TRUE(skeleton->getCurrent(0)->isComplete());
    // Track 0 holds the last frame.
    EXPECT_NEAR(bone("arm").rotation, 270.0f, 1e-3f);
}

TEST_F(SkeletonAnimationTest, TimeScaleSpeedsTheTrackUp)
{
    recordEvents();
    skeleton->setTimeScale(2.0f);
    skeleton->setAnimation(0, "launch", false);
    frames(27); // 0.45 s at twice the speed
    EXPECT_TRUE(ends.empty());
    frames(6); // 0.55 s
    EXPECT_EQ(ends, (std::vector<std::string>{"launch"}));

    skeleton->setTimeScale(-1.0f);
    EXPECT_EQ(skeleton->getTimeScale(), 0.0f) << "a negative factor freezes";
}

TEST_F(SkeletonAnimationTest, HigherTrackOverlaysTrackZeroWhichResumes)
{
    skeleton->setAnimation(0, "idle", true);
    skeleton->setAnimation(1, "bounce", false);
    frames(18); // 0.3 s
    // idle moves the body up (20 at 0.5 s); bounce scales it and turns the arm back by 90 degrees.
    EXPECT_NEAR(bone("body").y, 40.0f + 12.0f, 1e-3f);
    EXPECT_NEAR(bone("body").scaleX, 1.4f, 1e-3f);
    EXPECT_NEAR(bone("arm").rotation, 0.0f, 1e-3f);

    frames(22); // 0.667 s: bounce ended at 0.5 s
    EXPECT_EQ(skeleton->getCurrent(1), nullptr);
    EXPECT_FLOAT_EQ(bone("body").scaleX, 1.0f);
    EXPECT_FLOAT_EQ(bone("arm").rotation, 90.0f);
    EXPECT_NEAR(bone("body").y, 40.0f + 20.0f * (1.0f - (40.0f / 60.0f - 0.5f) / 0.5f), 1e-3f);
    ASSERT_NE(skeleton->getCurrent(0), nullptr);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "idle");
}

TEST_F(SkeletonAnimationTest, SetAnimationReplacesAndAddAnimationQueues)
{
    EXPECT_EQ(skeleton->setAnimation(0, "no such animation", true), nullptr);
    EXPECT_EQ(skeleton->setAnimation(-1, "idle", true), nullptr);
    EXPECT_EQ(skeleton->getCurrent(0), nullptr);

    recordEvents();
    skeleton->setAnimation(0, "idle", true);
    skeleton->addAnimation(0, "launch", false, 0.1f);
    frames(30); // 0.5 s: idle's pass is not over
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "idle");
    frames(33); // 1.05 s: idle finished its pass, launch waits 0.1 s
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "idle");
    frames(6); // 1.15 s
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "launch");

    skeleton->setAnimation(0, "bounce", false);
    frames(60);
    EXPECT_EQ(ends, (std::vector<std::string>{"bounce"})) << "the replaced launch never ends";
    EXPECT_EQ(events, (std::vector<std::string>{"idle:tick"}));
}

TEST_F(SkeletonAnimationTest, SlotAttachmentAndColourKeys)
{
    skeleton->setAnimation(0, "launch", false);
    frames(36); // 0.6 s: the hat is hidden between 0.5 and 0.75 s
    EXPECT_EQ(skeleton->findSlot("hat")->attachment, nullptr);
    const Color4B colour = skeleton->findSlot("body")->color;
    EXPECT_EQ(colour.r, 255);
    EXPECT_NEAR(colour.g, 102, 1);
    EXPECT_NEAR(colour.a, 179, 1);
    frames(12); // 0.8 s
    ASSERT_NE(skeleton->findSlot("hat")->attachment, nullptr);
    EXPECT_EQ(skeleton->findSlot("hat")->attachment->region, "hat");
}

TEST_F(SkeletonAnimationTest, ListenerMayRemoveTheSkeleton)
{
    skeleton->setEventListener([this](const TrackEntry&, const std::string&) { skeleton->removeFromParent(); });
    skeleton->setEndListener([](const TrackEntry&) {});
    skeleton->setAnimation(0, "launch", false);
    frames(1, 2.0f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    frames(2);
}
