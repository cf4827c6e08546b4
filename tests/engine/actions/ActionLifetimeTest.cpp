/*
 * Checks when actions stop, pause or let go of their node: when a step removes the node, its
 * parent or the scene, when a node is cleaned up or taken out of the scene, and when actions are
 * stopped by tag. TrackedNode sets a flag in its destructor, so a test sees that a node was freed
 * without touching it. Steps placed after the one under test record their own running, as proof
 * that the rest of a sequence was dropped. Frame counts follow steps of 1/60 s after a first frame
 * that starts the action.
 */
#include "engine/actions/Actions.h"
#include "engine/core/RefPtr.h"
#include "tests/support/RunningSceneFixture.h"

#include <functional>
#include <new>

using namespace engine;
using testing_support::RunningSceneFixture;

namespace {

// Reports its destruction.
class TrackedNode : public Node {
public:
    static TrackedNode* create(bool& destroyedFlag)
    {
        auto* node = new (std::nothrow) TrackedNode(destroyedFlag);
        return autoreleaseIfInitialised(node, node && node->init());
    }
    ~TrackedNode() override { destroyed = true; }

private:
    explicit TrackedNode(bool& destroyedFlag) : destroyed(destroyedFlag) {}

    // Refers to the test's own variable, which can be read when the node is gone.
    bool& destroyed;
};

class ActionLifetimeTest : public RunningSceneFixture {
protected:
    TrackedNode* addTrackedNode(Node* parent, bool& destroyed)
    {
        TrackedNode* const node = TrackedNode::create(destroyed);
        parent->addChild(node);
        return node;
    }
};

} // namespace

TEST_F(ActionLifetimeTest, RemoveSelfEndsTheSequenceAndFreesTheNode)
{
    bool destroyed = false;
    bool laterStepRan = false;
    addTrackedNode(scene, destroyed)->runAction(Sequence::create(
        {DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { laterStepRan = true; })}));
    runFrames(6);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    // The sixth step ends the wait and removes the node, which is freed within the frame. The call
    // behind it takes no time, so it would have run in this frame too.
    runFrames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(laterStepRan);
}

// A call step that ends its own node's actions in any way ends its own sequence on the spot,
// also inside an endless repeat; a node thereby removed is freed with the frame.
TEST_F(ActionLifetimeTest, ACallStepThatStopsItsOwnNodeEndsItsSequence)
{
    // One way for a step to end its own node's actions; removes tells whether the node is freed by
    // it.
    struct Case {
        const char* name;
        std::function<void(Node*)> end;
        bool removes;
    };
    const Case cases[] = {
        {"stop all actions", [](Node* n) { n->stopAllActions(); }, false},
        {"stop by tag", [](Node* n) { n->stopActionByTag(5); }, false},
        {"clean-up", [](Node* n) { n->cleanup(); }, false},
        {"remove from parent", [](Node* n) { n->removeFromParent(); }, true},
    };
    // In an endless repeat the outer action must stop as well, or it would begin the steps anew.
    for (const bool endless : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (endless ? " (endless)" : ""));
            bool destroyed = false;
            int laterSteps = 0;
            Node* const node = addTrackedNode(scene, destroyed);
            FiniteTimeAction* const steps = Sequence::create(
                {DelayTime::create(0.05f), CallFunc::create([&c, node] { c.end(node); }),
                 CallFunc::create([&] { ++laterSteps; }), Show::create(), DelayTime::create(0.05f),
                 CallFunc::create([&] { ++laterSteps; })});
            Action* const action = endless ? static_cast<Action*>(RepeatForever::create(steps)) : steps;
            // Set on the outermost action, the one the node runs and stopActionByTag(5) has to
            // find.
            action->setTag(5);
            node->runAction(action);
            // 19 steps are over 0.3 s, three times the length of the sequence, so a step that
            // wasn't dropped would have had time to run.
            runFrames(20);
            EXPECT_EQ(laterSteps, 0);
            EXPECT_EQ(destroyed, c.removes);
            // A removed node is freed by now and must not be touched.
            if (!c.removes) {
                EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
            }
        }
    }
}

// A dialog hides: its frame shrinks, turns invisible, and a call removes the whole dialog, which
// frees the dialog and the frame while the frame's own sequence is running.
TEST_F(ActionLifetimeTest, ACallStepMayRemoveTheParentOfItsNode)
{
    bool dialogDestroyed = false;
    bool frameDestroyed = false;
    bool laterStepRan = false;
    TrackedNode* const dialog = addTrackedNode(scene, dialogDestroyed);
    TrackedNode* const frame = addTrackedNode(dialog, frameDestroyed);
    // Shrinking takes 0.1 s; the steps behind it take no time and share the seventh frame, so the
    // dialog is removed with a step of the running sequence still to come.
    frame->runAction(Sequence::create({ScaleTo::create(0.1f, 0.0f), Hide::create(), ScaleTo::create(0.0f, 1.0f),
                                       CallFunc::create([dialog] { dialog->removeFromParent(); }),
                                       CallFunc::create([&] { laterStepRan = true; })}));
    runFrames(7);
    EXPECT_TRUE(dialogDestroyed);
    EXPECT_TRUE(frameDestroyed);
    EXPECT_FALSE(laterStepRan);
}

TEST_F(ActionLifetimeTest, ACallStepMayReplaceTheRunningScene)
{
    bool destroyed = false;
    bool laterStepRan = false;
    Scene* const next = Scene::create();
    addTrackedNode(scene, destroyed)->runAction(
        Sequence::create({CallFunc::create([next] { Director::getInstance().replaceScene(next); }),
                          DelayTime::create(0.05f), CallFunc::create([&] { laterStepRan = true; })}));
    // The call runs in the first frame but the old scene outlives it: the switch comes with the
    // next frame.
    runFrames(1);
    EXPECT_FALSE(destroyed);
    runFrames(1);
    EXPECT_EQ(Director::getInstance().getRunningScene(), next);
    EXPECT_TRUE(destroyed);
    runFrames(5);
    EXPECT_FALSE(laterStepRan);
}

TEST_F(ActionLifetimeTest, CleanUpStopsTheActionsAndSchedulesOfTheWholeSubtree)
{
    // Held by the test, so that the parent can be looked at and added again after its removal.
    const RefPtr<Node> parent = addNode();
    Node* const child = Node::create();
    parent->addChild(child);
    int calls = 0;
    for (Node* node : {parent.get(), child}) {
        node->runAction(RepeatForever::create(RotateBy::create(0.1f, 10)));
        node->schedule([&](float) { ++calls; }, 0.0f, "tick");
    }
    // A schedule with interval 0 ticks once a frame: two nodes times two frames make four calls.
    runFrames(2);
    EXPECT_EQ(calls, 4);
    parent->removeFromParent();
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    const float rotation = child->getRotation();
    // Back in the scene, actions or schedules that had merely been paused would go on.
    scene->addChild(parent.get());
    runFrames(5);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(child->getRotation(), rotation);
}

TEST_F(ActionLifetimeTest, ANodeOutsideTheRunningSceneHoldsItsActionsUntilItIsBack)
{
    const RefPtr<Node> node = addNode();
    node->runAction(MoveBy::create(0.1f, {60, 0}));
    runFrames(3);
    EXPECT_NEAR(node->getPositionX(), 20.0f, 1e-3f);
    node->removeFromParentAndCleanup(false);
    runFrames(10);
    EXPECT_NEAR(node->getPositionX(), 20.0f, 1e-3f);
    scene->addChild(node.get());
    // The move goes on without a new start frame: three steps of 10 take it from 20 to 50.
    runFrames(3);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
    runFrames(1);
    EXPECT_EQ(node->getPositionX(), 60.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionLifetimeTest, ActionsRunBeforeEnteringTheSceneStartWhenTheNodeEnters)
{
    const RefPtr<Node> parent = Node::create();
    Node* const node = Node::create();
    parent->addChild(node);
    int frame = 0;
    int startFrame = -1;
    node->runAction(
        Sequence::create({CallFunc::create([&] { startFrame = frame; }), MoveBy::create(0.1f, {60, 0})}));
    // The frame number grows after runFrames, so the step sees the number of the frame it runs in.
    for (; frame < 10; ++frame) runFrames(1);
    EXPECT_EQ(startFrame, -1);
    scene->addChild(parent.get());
    // Frames 10 to 15: the first runs the call and starts the move, and five steps bring it to 50.
    for (; frame < 16; ++frame) runFrames(1);
    EXPECT_EQ(startFrame, 10);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
    runFrames(1);
    EXPECT_EQ(node->getPositionX(), 60.0f);
}

TEST_F(ActionLifetimeTest, TagsFindAndStopSingleActions)
{
    Node* const node = addNode();
    Action* const move = MoveBy::create(1.0f, {60, 0});
    Action* const turn = RotateBy::create(1.0f, 60);
    Action* const grow = ScaleBy::create(1.0f, 2);
    move->setTag(1);
    turn->setTag(2);
    grow->setTag(2);
    for (Action* action : {move, turn, grow}) node->runAction(action);
    // Two actions bear tag 2; the one added first is found.
    EXPECT_EQ(node->getActionByTag(2), turn);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
    runFrames(31);
    node->stopActionByTag(2);
    EXPECT_EQ(node->getActionByTag(2), grow);
    node->stopAllActionsByTag(1);
    // Grow gets its full second, while move and turn stay at 30, where half a second had brought
    // them.
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 30.0f, 1e-3f);
    EXPECT_NEAR(node->getScale(), 2.0f, 1e-3f);
    node->stopAllActionsByTag(2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
