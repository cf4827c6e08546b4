/*
 * Runs composed actions on nodes of a live scene and compares the nodes with values worked out by
 * hand after a number of frames. The numbers fit a step of 1/60 s and an action whose first frame
 * starts it without moving it on, so 0.1 s takes seven frames: one to start and six to move. A
 * change to either would shift most counts below.
 */
#include "engine/actions/Actions.h"
#include "engine/core/RefPtr.h"
#include "tests/support/RunningSceneFixture.h"

using namespace engine;
using testing_support::RunningSceneFixture;

namespace {

class ActionCompositionTest : public RunningSceneFixture {};

} // namespace

TEST_F(ActionCompositionTest, SpawnRunsItsPartsTogetherUntilTheLongestEnds)
{
    Node* const node = addNode();
    node->runAction(Sequence::create(
        {Spawn::create({MoveBy::create(0.5f, {50, 0}), FadeTo::create(0.25f, 0)}), MoveBy::create(0.1f, {0, 10})}));
    // Fifteen steps past the start make 0.25 s: the fade is over and the move halfway, at 25 of
    // 50.
    runFrames(16);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-3f);
    runFrames(15);
    EXPECT_EQ(node->getPositionX(), 50.0f);
    // The second move has started with the hair of time by which the frames overran 0.5 s.
    EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-4f);
    runFrames(6);
    EXPECT_EQ(node->getPosition(), Vec2(50, 10));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionCompositionTest, RepeatRestartsFromWhereTheTargetIs)
{
    Node* const node = addNode();
    int blinks = 0;
    node->setOpacity(0);
    // A round takes 0.3 s, so three rounds need 54 steps, and the blinks fall at 0.15, 0.45 and
    // 0.75 s.
    node->runAction(Repeat::create(
        Sequence::create({FadeTo::create(0.15f, 255), CallFunc::create([&] { ++blinks; }), FadeTo::create(0.15f, 0)}),
        3));
    Node* const mover = addNode();
    mover->runAction(RepeatForever::create(MoveBy::create(0.1f, {10, 0})));
    // The start frame leaves 53 steps, so the last fade is still one step short.
    runFrames(54);
    EXPECT_EQ(blinks, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    runFrames(1);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Nine rounds of 10 add up, as each sets out from where the last one ended instead of from 0.
    EXPECT_NEAR(mover->getPositionX(), 90.0f, 1e-3f);
    EXPECT_EQ(mover->getNumberOfRunningActions(), 1u);
}

// A platform that waits, then forever crosses the screen and jumps back to its start.
TEST_F(ActionCompositionTest, ASequenceMayEndWithAnEndlessRepeat)
{
    Node* const node = addNode();
    node->setPosition(-50, 300);
    node->runAction(Sequence::create(
        {DelayTime::create(0.5f),
         RepeatForever::create(Sequence::create(
             {DelayTime::create(0.25f), MoveBy::create(0.5f, {900, 0}), Place::create({-50, 300})}))}));
    // Waits of 0.5 s and 0.25 s, the crossing from 0.75 s to 1.25 s, then again from 1.5 s.
    runFrames(61);
    // One second in, the crossing is halfway: -50 + 900 / 2 = 400.
    EXPECT_NEAR(node->getPositionX(), 400.0f, 1e-2f);
    // These steps end the crossing at 1.25 s, and Place runs in the same frame, so the node isn't
    // seen at 850.
    runFrames(15);
    EXPECT_EQ(node->getPosition(), Vec2(-50, 300));
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 400.0f, 1e-2f);
}

// A moving platform rebounds into place while it moves along: both moves add up, and so do moves
// made by game code during an action.
TEST_F(ActionCompositionTest, MovesOfTheSameNodeAddUp)
{
    Node* const node = addNode();
    node->setPosition(100, 500);
    node->runAction(MoveBy::create(1.0f, {300, 0}));
    node->runAction(EaseBounceOut::create(MoveBy::create(1.0f, {0, -200})));
    runFrames(30);
    // Would be lost if a move wrote its start plus its share instead of adding its step: x must
    // end at 100 + 300 + 7.
    node->setPositionX(node->getPositionX() + 7.0f);
    runFrames(31);
    EXPECT_EQ(node->getPosition(), Vec2(407, 300));
}

TEST_F(ActionCompositionTest, TargetedActionRunsOnAnotherNodeInTheRunnersTime)
{
    Node* const runner = addNode();
    Node* const other = addNode();
    std::vector<Vec2> seen;
    runner->runAction(Sequence::create({TargetedAction::create(other, MoveTo::create(0.1f, {5, 5})),
                                        CallFunc::create([&] { seen.push_back(other->getPosition()); })}));
    runFrames(7);
    EXPECT_EQ(seen, std::vector<Vec2>{Vec2(5, 5)});
    EXPECT_EQ(runner->getPosition(), Vec2(0, 0));
    EXPECT_EQ(runner->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionCompositionTest, ACloneRunsLikeTheOriginalWithoutSharingState)
{
    Node* const first = addNode();
    Node* const second = addNode();
    int calls = 0;
    Sequence* const original =
        Sequence::create({MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++calls; }), ScaleTo::create(0.1f, 2)});
    original->setTag(7);
    first->runAction(original);
    runFrames(3);
    // Cloned two steps into the run, yet the copy starts at the beginning.
    Action* const copy = original->clone();
    EXPECT_EQ(copy->getTag(), 7);
    second->runAction(copy);
    // Nine steps put the copy at 0.15 s: its move done, its scale halfway from 1 to 2. The
    // original has had its full 0.2 s.
    runFrames(10);
    EXPECT_EQ(first->getScale(), 2.0f);
    EXPECT_EQ(first->getPosition(), Vec2(10, 0));
    EXPECT_NEAR(second->getScale(), 1.5f, 1e-3f);
    EXPECT_EQ(second->getPosition(), Vec2(10, 0));
    runFrames(3);
    EXPECT_EQ(second->getScale(), 2.0f);
    EXPECT_EQ(calls, 2);
}

TEST_F(ActionCompositionTest, MissingPartsMakeNoAction)
{
    FiniteTimeAction* const none = nullptr;
    EXPECT_EQ(Sequence::create({DelayTime::create(1), none}), nullptr);
    EXPECT_EQ(Spawn::create({none}), nullptr);
    EXPECT_EQ(Repeat::create(none, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(none), nullptr);
    EXPECT_EQ(TargetedAction::create(nullptr, DelayTime::create(1)), nullptr);
    EXPECT_EQ(TargetedAction::create(addNode(), none), nullptr);
    EXPECT_EQ(EaseSineOut::create(nullptr), nullptr);
    Node* const node = addNode();
    // runAction takes the null and adds nothing.
    EXPECT_EQ(node->runAction(Sequence::create({none})), nullptr);
    runFrames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionCompositionTest, EndlessActionsRepeatingNothingTimedRunOncePerFrame)
{
    Node* const node = addNode();
    int calls = 0;
    // A call takes no time, so repeating it without a limit would never leave the frame; one round
    // a frame gives five calls in five frames.
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    // Unlike a list holding null, an empty list makes an action.
    node->runAction(RepeatForever::create(Sequence::create({})));
    node->runAction(EaseSineIn::create(RepeatForever::create(DelayTime::create(0.1f))));
    runFrames(5);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
}

TEST_F(ActionCompositionTest, AnActionRunsOnOneNodeAtATime)
{
    Node* const first = addNode();
    Node* const second = addNode();
    // The RefPtr keeps the move alive after the first node is done with it, for the second run
    // below.
    const RefPtr<Action> move = MoveBy::create(0.1f, {60, 0});
    first->runAction(move.get());
    runFrames(3);
    // Ignored, since the first node still has the move.
    second->runAction(move.get());
    runFrames(4);
    EXPECT_EQ(first->getPosition(), Vec2(60, 0));
    EXPECT_EQ(second->getPosition(), Vec2(0, 0));
    // Once done it may run again, from where its new target stands.
    second->runAction(move.get());
    runFrames(7);
    EXPECT_EQ(second->getPosition(), Vec2(60, 0));
}
