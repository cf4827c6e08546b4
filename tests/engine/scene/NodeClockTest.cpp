/*
 * Checks that stopping a node's clock holds the actions and timers of its subtree, and that they
 * go on from the same point afterwards. Each test hangs MovingNode probes in a tree, switches a
 * clock, runs frames and compares positions and tick counts. Probes stay owned by their parent
 * nodes, so the scene tree must outlive their use.
 */
#include "engine/actions/Actions.h"
#include "tests/support/RunningSceneFixture.h"

using namespace engine;
using testing_support::RunningSceneFixture;

namespace {

// A node that moves one point a frame by an action and counts the calls of its timer.
struct MovingNode {
    // The timer captures `this`, so a MovingNode must stay at its address and must not be copied
    // while frames run.
    explicit MovingNode(Node* parent) : node(Node::create())
    {
        parent->addChild(node);
        node->runAction(MoveBy::create(1.0f, {60.0f, 0.0f}));
        node->schedule([this](float) { ++ticks; }, 0.1f, "tick");
    }
    Node* node;
    int ticks = 0;
};

class NodeClockTest : public RunningSceneFixture {};

TEST_F(NodeClockTest, AStoppedClockHoldsTheWholeSubtreeAndResumesFromTheSameInstant)
{
    Node* const root = addNode();
    Node* const branch = Node::create();
    root->addChild(branch);
    MovingNode deep(branch);
    runFrames(30);
    const float x = deep.node->getPositionX();
    ASSERT_GT(x, 25.0f);
    // Thirty frames last 0.5 s, which is five intervals of 0.1 s.
    ASSERT_EQ(deep.ticks, 5);

    root->setClock(Node::Clock::STOPPED);
    EXPECT_TRUE(deep.node->isClockStopped());
    // Added while time stands still: it waits too.
    MovingNode late(branch);
    runFrames(120);
    EXPECT_FLOAT_EQ(deep.node->getPositionX(), x);
    EXPECT_EQ(deep.ticks, 5);
    EXPECT_FLOAT_EQ(late.node->getPositionX(), 0.0f);
    EXPECT_EQ(late.ticks, 0);

    root->setClock(Node::Clock::FOLLOW_PARENT);
    runFrames(30);
    // Only the 30 new frames count; the 120 frames spent stopped are not caught up.
    EXPECT_FLOAT_EQ(deep.node->getPositionX(), x + 30.0f);
    EXPECT_EQ(deep.ticks, 10);
    EXPECT_FLOAT_EQ(late.node->getPositionX(), x);
    EXPECT_EQ(late.ticks, 5);
}

TEST_F(NodeClockTest, ABranchWithARunningClockKeepsTimeUnderAStoppedOne)
{
    Node* const root = addNode();
    MovingNode held(root);
    Node* const overlay = Node::create();
    overlay->setClock(Node::Clock::RUNNING);
    root->addChild(overlay);
    MovingNode kept(overlay);

    root->setClock(Node::Clock::STOPPED);
    runFrames(30);
    EXPECT_FLOAT_EQ(held.node->getPositionX(), 0.0f);
    EXPECT_GT(kept.node->getPositionX(), 25.0f);
    EXPECT_EQ(kept.ticks, 5);
}

TEST_F(NodeClockTest, LeavingAndReenteringTheSceneKeepsTheClock)
{
    Node* const root = addNode();
    MovingNode moving(root);
    root->setClock(Node::Clock::STOPPED);

    root->retain();
    // Passing false keeps the actions and timers. The retain above keeps the node alive while it
    // has no parent.
    root->removeFromParentAndCleanup(false);
    scene->addChild(root);
    root->release();
    runFrames(30);
    EXPECT_FLOAT_EQ(moving.node->getPositionX(), 0.0f);

    // A node taken out of a stopped subtree has time again wherever it goes.
    moving.node->retain();
    moving.node->removeFromParentAndCleanup(false);
    EXPECT_FALSE(moving.node->isClockStopped());
    scene->addChild(moving.node);
    moving.node->release();
    runFrames(30);
    EXPECT_GT(moving.node->getPositionX(), 25.0f);
}

} // namespace
