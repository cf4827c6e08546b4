#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Targets are only compared by address.
const int targetA = 0;
const int targetB = 0;

class SchedulerTest : public testing::Test {
protected:
    // Runs frames 1, 2, ... count, keeping the number of the frame being run in `frame`.
    void runFrames(int count, float dt = FRAME)
    {
        for (int i = 0; i < count; ++i) {
            ++frame;
            scheduler.update(dt);
        }
    }

    Scheduler scheduler;
    int frame = 0;
};

class TimerRateTest : public SchedulerTest, public testing::WithParamInterface<int> {};

} // namespace

TEST_F(SchedulerTest, PerFrameUpdatesRunEveryFrameInPriorityOrder)
{
    std::vector<std::string> order;
    float seen = 0.0f;
    scheduler.scheduleUpdate([&](float) { order.push_back("late"); }, &targetA, 1, false);
    scheduler.scheduleUpdate([&](float dt) { order.push_back("early"); seen = dt; }, &targetB, -1, false);
    // A target has one update: scheduling again replaces it.
    scheduler.scheduleUpdate([&](float) { order.push_back("replaced"); }, &targetA, 1, false);
    runFrames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "replaced", "early", "replaced"}));
    EXPECT_EQ(seen, FRAME);
    scheduler.unscheduleUpdate(&targetB);
    runFrames(1);
    EXPECT_EQ(order.back(), "replaced");
    EXPECT_EQ(order.size(), 5u);
}

// Call k of a 0.1 s timer runs on the first frame at or after k / 10 s; no interval is rounded
// up to whole frames, so the hundredth call at 60 frames a second is on frame 600.
TEST_P(TimerRateTest, IntervalTimersKeepExactTimeOverLongRuns)
{
    const int framesPerSecond = GetParam();
    std::vector<int> callFrames;
    scheduler.schedule([&](float) { callFrames.push_back(frame); }, &targetA, 0.1f, Scheduler::REPEAT_FOREVER, 0.0f,
                       false, "tick");
    runFrames(10 * framesPerSecond, 1.0f / static_cast<float>(framesPerSecond));
    std::vector<int> expected;
    for (int k = 1; k <= 100; ++k) expected.push_back((k * framesPerSecond + 9) / 10);
    EXPECT_EQ(callFrames, expected);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TimerRateTest, testing::Values(60, 30, 24, 144));

TEST_F(SchedulerTest, ATimerWithADelayRunsItsRepeatsAndEnds)
{
    std::vector<int> callFrames;
    scheduler.schedule([&](float) { callFrames.push_back(frame); }, &targetA, 0.1f, 2, 0.5f, false, "burst");
    runFrames(100);
    EXPECT_EQ(callFrames, (std::vector<int>{30, 36, 42}));
    EXPECT_FALSE(scheduler.isScheduled("burst", &targetA));
}

TEST_F(SchedulerTest, AOneShotUnderAKeyRunsOnceAndCanBeCancelledByKey)
{
    std::vector<std::string> calls;
    const auto once = [&](const std::string& what, const void* target, float delay) {
        scheduler.schedule([&calls, what](float) { calls.push_back(what); }, target, 0.0f, 0, delay, false, "once");
    };
    once("a", &targetA, 0.25f);
    once("again", &targetA, 0.25f);
    once("b", &targetB, 0.1f);
    EXPECT_TRUE(scheduler.isScheduled("once", &targetA));
    runFrames(14);
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
    runFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
    EXPECT_FALSE(scheduler.isScheduled("once", &targetA));

    once("cancelled", &targetA, 0.1f);
    runFrames(3);
    scheduler.unschedule("once", &targetA);
    runFrames(30);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SchedulerTest, CallbacksMayChangeTheScheduleWhileItRuns)
{
    int selfCalls = 0;
    int otherCalls = 0;
    int addedCalls = 0;
    scheduler.schedule([&](float) { if (++selfCalls == 2) scheduler.unschedule("self", &targetA); }, &targetA, 0.0f,
                       Scheduler::REPEAT_FOREVER, 0.0f, false, "self");
    scheduler.scheduleUpdate([&](float) {
        if (frame == 3) {
            scheduler.unscheduleAllForTarget(&targetB);
            scheduler.schedule([&](float) { ++addedCalls; }, &targetA, 0.0f, 0, 0.0f, false, "added");
        }
    }, &targetA, 0, false);
    scheduler.schedule([&](float) { ++otherCalls; }, &targetB, 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, false, "other");
    runFrames(3);
    // The update of frame 3 ran before the timers: the other target's timer ran twice only, and
    // the timer added during the frame first runs in the next one.
    EXPECT_EQ(otherCalls, 2);
    EXPECT_EQ(addedCalls, 0);
    runFrames(3);
    EXPECT_EQ(selfCalls, 2);
    EXPECT_EQ(addedCalls, 1);
}

TEST_F(SchedulerTest, APausedTargetKeepsTheTimeItHadLeft)
{
    int calls = 0;
    int updates = 0;
    scheduler.schedule([&](float) { ++calls; }, &targetA, 0.1f, Scheduler::REPEAT_FOREVER, 0.0f, false, "tick");
    runFrames(3);
    scheduler.pauseTarget(&targetA);
    // What is scheduled for a paused target waits too.
    scheduler.scheduleUpdate([&](float) { ++updates; }, &targetA, 0, false);
    runFrames(20);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(updates, 0);
    scheduler.resumeTarget(&targetA);
    runFrames(2);
    EXPECT_EQ(calls, 0);
    runFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(updates, 3);
}
