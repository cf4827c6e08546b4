/*
 * Runs one table of actions through two checks: with a duration of 0.7 s, where timed actions are
 * compared halfway and at the end, and with none, where one frame must bring the end state. Ends
 * are compared exactly, since a finished action must leave the target value itself, while most
 * middles may round. The table holds functions that make the actions, so a test gets a fresh one
 * with the duration it wants. A last test covers progress on a node without a percentage.
 */
#include "engine/actions/Actions.h"
#include "engine/actions/PercentageTarget.h"
#include "tests/support/RunningSceneFixture.h"

#include <cmath>
#include <functional>
#include <new>

using namespace engine;
using testing_support::RunningSceneFixture;

namespace {

// A node with a percentage, as a progress bar has.
class PercentNode : public Node, public PercentageTarget {
public:
    static PercentNode* create()
    {
        auto* node = new (std::nothrow) PercentNode();
        // The && keeps init from being called when the allocation gave null.
        return autoreleaseIfInitialised(node, node && node->init());
    }
    void setPercentage(float value) override { percent = value; }
    float getPercentage() const override { return percent; }

private:
    float percent = 0.0f;
};

// Every case starts from awkward values, so that an end computed as start + (end - start) would
// miss by a rounding error.
void prepare(Node* node)
{
    node->setPosition(350.0f, 20.0f);
    node->setScale(10.0f);
    node->setRotation(350.0f);
    node->setOpacity(10);
    node->setColor({10, 20, 30});
}

// An action under test with its expected states, worked out from the values prepare sets.
// checkMiddle is null for actions that take no time and so have no middle.
struct EndCase {
    const char* name;
    // Instant actions ignore the duration.
    std::function<FiniteTimeAction*(float duration)> make;
    // The state halfway through a run of 0.7 s.
    std::function<void(const Node&)> checkMiddle;
    std::function<void(const Node&)> checkEnd;
};

void expectNear(const Vec2& actual, const Vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Built on the first call and shared by the tests that walk the table.
const std::vector<EndCase>& endCases()
{
    // A straight change is halfway between start and target: MoveTo from 350 to 123.456 gives
    // 236.728. A single jump is at its top there, 20 + 50 = 70. BezierBy counts its points from
    // the start: x is 350 + (3 * 40 + 40) / 8 = 370. FadeOut leaves from the node's own opacity,
    // so 10 gives 5; FadeIn's 132.5 is no whole number, hence its tolerance of 1. RotateBy runs on
    // past a full turn to 530, while RotateTo ends at 10 and not 370.
    static const std::vector<EndCase> cases = {
        {"MoveTo", [](float d) { return MoveTo::create(d, {123.456f, 0.9f}); },
         [](const Node& n) { expectNear(n.getPosition(), {236.728f, 10.45f}); },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(123.456f, 0.9f)); }},
        {"MoveBy", [](float d) { return MoveBy::create(d, {10.3f, 20.9f}); },
         [](const Node& n) { expectNear(n.getPosition(), {355.15f, 30.45f}); },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(350.0f + 10.3f, 20.0f + 20.9f)); }},
        {"JumpTo", [](float d) { return JumpTo::create(d, {2.7f, 20.0f}, 50.0f, 1); },
         [](const Node& n) { expectNear(n.getPosition(), {176.35f, 70.0f}); },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(2.7f, 20.0f)); }},
        {"JumpBy", [](float d) { return JumpBy::create(d, {100.0f, 0.0f}, 40.0f, 2); },
         // Between the two hops the node is back on the line.
         [](const Node& n) { expectNear(n.getPosition(), {400.0f, 20.0f}); },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(450.0f, 20.0f)); }},
        {"BezierTo", [](float d) { return BezierTo::create(d, {100.0f, 20.0f}, {200.0f, 20.0f}, {7.1f, 0.9f}); },
         // (P0 + 3 P1 + 3 P2 + P3) / 8
         [](const Node& n) { expectNear(n.getPosition(), {(350.0f + 300.0f + 600.0f + 7.1f) / 8.0f,
                                                          (20.0f * 7.0f + 0.9f) / 8.0f}); },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(7.1f, 0.9f)); }},
        {"BezierBy", [](float d) { return BezierBy::create(d, {0.0f, 80.0f}, {40.0f, 80.0f}, {40.0f, 0.0f}); },
         [](const Node& n) { expectNear(n.getPosition(), {370.0f, 80.0f}); },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(390.0f, 20.0f)); }},
        {"ScaleTo", [](float d) { return ScaleTo::create(d, 2.7f, 0.9f); },
         [](const Node& n) {
             // Both axes start at 10 and go their own way: (10 + 2.7) / 2 and (10 + 0.9) / 2.
             EXPECT_NEAR(n.getScaleX(), 6.35f, 1e-5f);
             EXPECT_NEAR(n.getScaleY(), 5.45f, 1e-5f);
         },
         [](const Node& n) {
             EXPECT_EQ(n.getScaleX(), 2.7f);
             EXPECT_EQ(n.getScaleY(), 0.9f);
         }},
        {"ScaleBy", [](float d) { return ScaleBy::create(d, 3.0f); },
         [](const Node& n) { EXPECT_NEAR(n.getScale(), 20.0f, 1e-5f); },
         [](const Node& n) { EXPECT_EQ(n.getScale(), 30.0f); }},
        {"RotateBy", [](float d) { return RotateBy::create(d, 180.0f); },
         [](const Node& n) { EXPECT_NEAR(n.getRotation(), 440.0f, 1e-3f); },
         [](const Node& n) { EXPECT_EQ(n.getRotation(), 530.0f); }},
        // The short way from 350 to 10 passes 0 (or 360).
        {"RotateTo", [](float d) { return RotateTo::create(d, 10.0f); },
         [](const Node& n) { EXPECT_NEAR(std::remainder(n.getRotation(), 360.0f), 0.0f, 1e-3f); },
         [](const Node& n) { EXPECT_EQ(n.getRotation(), 10.0f); }},
        {"FadeTo", [](float d) { return FadeTo::create(d, 200); },
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 105); },
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 200); }},
        {"FadeIn", [](float d) { return FadeIn::create(d); },
         [](const Node& n) { EXPECT_NEAR(n.getOpacity(), 133, 1); },
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        {"FadeOut", [](float d) { return FadeOut::create(d); },
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 5); },
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"TintTo", [](float d) { return TintTo::create(d, 250, 128, 0); },
         [](const Node& n) { EXPECT_EQ(n.getColor(), Color3B(130, 74, 15)); },
         [](const Node& n) { EXPECT_EQ(n.getColor(), Color3B(250, 128, 0)); }},
        {"ProgressFromTo", [](float d) { return ProgressFromTo::create(d, 100.0f, 0.3f); },
         [](const Node& n) { EXPECT_NEAR(dynamic_cast<const PercentNode&>(n).getPercentage(), 50.15f, 1e-3f); },
         [](const Node& n) { EXPECT_EQ(dynamic_cast<const PercentNode&>(n).getPercentage(), 0.3f); }},
        {"Hide", [](float) { return Hide::create(); }, nullptr, [](const Node& n) { EXPECT_FALSE(n.isVisible()); }},
        {"Place", [](float) { return Place::create({-4.25f, 9.5f}); }, nullptr,
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(-4.25f, 9.5f)); }},
    };
    return cases;
}

class ActionEndStateTest : public RunningSceneFixture {
protected:
    Node* addPreparedNode()
    {
        // A PercentNode serves the whole table, as the ProgressFromTo checks cast to it.
        Node* const node = PercentNode::create();
        prepare(node);
        scene->addChild(node);
        return node;
    }
};

} // namespace

TEST_F(ActionEndStateTest, EveryActionPassesItsMiddleAndEndsExactlyAtItsTarget)
{
    for (const EndCase& c : endCases()) {
        SCOPED_TRACE(c.name);
        Node* const node = addPreparedNode();
        node->runAction(c.make(0.7f));
        // 0.7 s are 42 steps of 1/60 s, and the first frame merely starts the action: 22 frames
        // make 21 steps, exactly half.
        runFrames(22);
        if (c.checkMiddle) c.checkMiddle(*node);
        runFrames(21);
        c.checkEnd(*node);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        // An action that went on after its end would move the node off the target here.
        runFrames(5);
        c.checkEnd(*node);
    }
}

TEST_F(ActionEndStateTest, AZeroDurationActionCompletesAtItsFirstStep)
{
    for (const EndCase& c : endCases()) {
        SCOPED_TRACE(c.name);
        Node* const node = addPreparedNode();
        // Time over duration would be 0 / 0 here, so the end has to be reached without that share.
        node->runAction(c.make(0.0f));
        // One frame is enough, though a timed action spends its first one standing at its start.
        runFrames(1);
        c.checkEnd(*node);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionEndStateTest, ProgressOnANodeWithoutPercentageOnlyTakesItsTime)
{
    Node* const node = addNode();
    node->runAction(ProgressFromTo::create(0.1f, 0.0f, 100.0f));
    // Five steps of the six that 0.1 s takes, so the action still runs although it has nothing to
    // set.
    runFrames(6);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    runFrames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
