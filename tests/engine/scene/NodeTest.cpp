/*
 * Checks the node tree without drawing: child order, coordinate conversion, opacity, lookups and
 * the replacement of a running scene. The first four areas need only a few linked nodes, while the
 * scene test drives the Director frame by frame. The Director is shared by the whole process, so
 * the fixture resets it after each test.
 */
#include "engine/platform/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class NodeTest : public testing::Test {
protected:
    void TearDown() override { Director::getInstance().reset(); }
};

} // namespace

TEST_F(NodeTest, ChildrenAreOrderedByZThenByArrival)
{
    Node* const parent = Node::create();
    Node* const a = Node::create();
    Node* const b = Node::create();
    Node* const c = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    ASSERT_EQ(parent->getChildren(), (std::vector<Node*>{b, a, c}));
    // Reordering to the same z counts as a new arrival, so `a` moves behind `c` although its z
    // stays 1.
    parent->reorderChild(a, 1);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, c, a}));
}

TEST_F(NodeTest, TransformsRoundTripThroughTheParentChain)
{
    Node* const parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.0f);
    Node* const child = Node::create();
    child->setContentSize({10, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setRotation(90);
    parent->addChild(child);

    // The child's centre sits at its position in the parent, which is scaled and moved.
    const Vec2 centre = child->convertToWorldSpace({5, 10});
    // {5, 10} is the centre of the 10 x 20 child and also its anchor, so rotation does not move
    // it. The parent gives 10 * 2 + 100 = 120 and 10 * 2 + 50 = 70.
    EXPECT_NEAR(centre.x, 120.0f, 1e-4);
    EXPECT_NEAR(centre.y, 70.0f, 1e-4);
    // Clockwise rotation: the child's +x axis points down in the world.
    const Vec2 right = child->convertToWorldSpace({10, 10}) - centre;
    EXPECT_NEAR(right.x, 0.0f, 1e-4);
    // The point lies 5 to the right of the centre, which the parent's scale doubles to 10.
    EXPECT_NEAR(right.y, -10.0f, 1e-4);
    const Vec2 back = child->convertToNodeSpace(centre);
    EXPECT_NEAR(back.x, 5.0f, 1e-4);
    EXPECT_NEAR(back.y, 10.0f, 1e-4);
}

TEST_F(NodeTest, CascadingOpacityMultipliesIntoChildren)
{
    Node* const parent = Node::create();
    Node* const child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(true);
    // 128 * 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setOpacity(0);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
}

TEST_F(NodeTest, FindsDescendantsByNameAndTag)
{
    Node* const root = Node::create();
    Node* const middle = Node::create();
    Node* const leaf = Node::create();
    root->addChild(middle, 0, 7);
    middle->addChild(leaf, 0, "pause-layer");
    EXPECT_EQ(root->getChildByTag(7), middle);
    // getChildByName looks at direct children only, and the leaf is a grandchild of the root.
    EXPECT_EQ(root->getChildByName("pause-layer"), nullptr);
    EXPECT_EQ(root->findDescendantByName("pause-layer"), leaf);
}

TEST_F(NodeTest, ReplacedSceneLeavesAndIsCleanedUpAtTheNextFrame)
{
    Director& director = Director::getInstance();
    Scene* const first = Scene::create();
    director.runWithScene(first);
    director.runFrame(1.0f / 60);
    ASSERT_EQ(director.getRunningScene(), first);
    ASSERT_TRUE(first->isRunning());

    int calls = 0;
    first->schedule([&](float) { ++calls; }, 0.0f, "tick");
    // Keeps the old scene alive after the Director lets go of it, so its state can still be read
    // below.
    first->retain();
    Scene* const second = Scene::create();
    director.replaceScene(second);
    // replaceScene only queues the change; the switch happens in the next runFrame.
    EXPECT_EQ(director.getRunningScene(), first);
    director.runFrame(1.0f / 60);
    EXPECT_EQ(director.getRunningScene(), second);
    EXPECT_FALSE(first->isRunning());
    EXPECT_FALSE(first->isScheduled("tick"));
    // With interval 0 the timer would have run in that frame, so a count of 0 shows that the old
    // scene was cleaned up before timers ran.
    EXPECT_EQ(calls, 0);
    first->release();
}
