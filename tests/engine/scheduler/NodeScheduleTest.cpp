/*
 * Checks when the updates, timers and one-shots of a node run as it enters, leaves and re-enters
 * the running scene, is cleaned up or loses its scene. CountingNode schedules one of each kind on
 * itself and counts the calls. Tests run a set number of frames between changes and compare the
 * counters.
 */
#include "engine/core/RefPtr.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/support/RunningSceneFixture.h"

#include <new>

using namespace engine;
using testing_support::RunningSceneFixture;

namespace {

// Counts everything that runs on it.
class CountingNode : public Node {
public:
    static CountingNode* create()
    {
        // A failed allocation gives null here, which the `node &&` test below keeps away from
        // init.
        auto* node = new (std::nothrow) CountingNode();
        if (autoreleaseIfInitialised(node, node && node->init()) == nullptr) return nullptr;
        node->scheduleUpdate();
        // The callbacks hold a plain pointer to the node, so they must end before it is freed.
        node->schedule([node](float) { ++node->ticks; }, 0.1f, "tick");
        node->scheduleOnce([node](float) { ++node->onceCalls; }, 0.05f, "once");
        return node;
    }
    void update(float) override { ++updates; }

    int updates = 0;
    int ticks = 0;
    int onceCalls = 0;
};

class NodeScheduleTest : public RunningSceneFixture {};

} // namespace

TEST_F(NodeScheduleTest, SchedulesRunOnlyWhileTheNodeIsInTheRunningScene)
{
    // The reference keeps the node alive while no scene owns it.
    const RefPtr<CountingNode> node = CountingNode::create();
    runFrames(30);
    EXPECT_EQ(node->updates, 0);
    EXPECT_EQ(node->ticks + node->onceCalls, 0);

    scene->addChild(node.get());
    runFrames(6);
    // Six frames last 0.1 s: six updates, one tick, and the one-shot due at 0.05 s.
    EXPECT_EQ(node->updates, 6);
    EXPECT_EQ(node->ticks, 1);
    EXPECT_EQ(node->onceCalls, 1);

    node->removeFromParentAndCleanup(false);
    runFrames(30);
    EXPECT_EQ(node->updates, 6);
    EXPECT_EQ(node->ticks, 1);

    scene->addChild(node.get());
    runFrames(6);
    EXPECT_EQ(node->updates, 12);
    EXPECT_EQ(node->ticks, 2);
    // Re-entering the scene resumes the repeating timer but does not run the finished one-shot
    // again.
    EXPECT_EQ(node->onceCalls, 1);
}

TEST_F(NodeScheduleTest, CleanUpAndDestructionEndEverySchedule)
{
    const RefPtr<CountingNode> cleaned = CountingNode::create();
    scene->addChild(cleaned.get());
    CountingNode* const removed = CountingNode::create();
    scene->addChild(removed);
    runFrames(1);
    cleaned->cleanup();
    EXPECT_FALSE(cleaned->isScheduled("tick"));
    EXPECT_FALSE(cleaned->isScheduled("once"));
    // Removed with clean-up, the only reference goes and the node is freed: nothing may call it.
    removed->removeFromParent();
    runFrames(30);
    // Only the frame before the clean-up counts, and it is too short for either timer to come due.
    EXPECT_EQ(cleaned->updates, 1);
    EXPECT_EQ(cleaned->ticks + cleaned->onceCalls, 0);
}

TEST_F(NodeScheduleTest, ReplacingTheSceneEndsTheOldScenesSchedules)
{
    const RefPtr<CountingNode> node = CountingNode::create();
    scene->addChild(node.get());
    runFrames(1);
    Director::getInstance().replaceScene(Scene::create());
    runFrames(30);
    // The switch takes place in the next frame before the node's update, so the count stays at 1.
    EXPECT_EQ(node->updates, 1);
    EXPECT_FALSE(node->isScheduled("tick"));
    EXPECT_EQ(node->getParent(), nullptr);
}
