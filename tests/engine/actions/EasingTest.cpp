/*
 * Tests the easing curves both as plain functions and as wrappers around timed actions. One table
 * pairs a curve function with the wrapper that should follow it and a value at the midpoint; two
 * tests loop over that table, so a new row is checked in both forms. The remaining tests cover
 * overshoot, the joins of the bounce arcs, and an eased sequence with a callback inside it.
 */
#include "engine/actions/Actions.h"
#include "tests/support/RunningSceneFixture.h"

#include <cmath>
#include <functional>

using namespace engine;
using testing_support::RunningSceneFixture;

namespace {

// One table row. The function and the wrapper must describe the same curve, including the same
// exponent for the power curves, because atHalf is checked against both.
struct Curve {
    const char* name;
    std::function<float(float)> curve;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    float atHalf;
};

// Values at t = 0.5 worked out by hand from each curve's formula.
const std::vector<Curve>& curves()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The power curves take an exponent as well, so lambdas fix it: 0.5 cubed is 0.125 for
    // powerIn, and powerOut with 2 takes the square root of 0.5.
    static const std::vector<Curve> all = {
        {"sineIn", easing::sineIn, [](ActionInterval* a) { return EaseSineIn::create(a); }, 1.0f - std::sqrt(0.5f)},
        {"sineOut", easing::sineOut, [](ActionInterval* a) { return EaseSineOut::create(a); }, std::sqrt(0.5f)},
        {"sineInOut", easing::sineInOut, [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.5f},
        // 0.25 * (2.70158 * 0.5 - 1.70158)
        {"backIn", easing::backIn, [](ActionInterval* a) { return EaseBackIn::create(a); }, -0.0876975f},
        {"backOut", easing::backOut, [](ActionInterval* a) { return EaseBackOut::create(a); }, 1.0876975f},
        {"backInOut", easing::backInOut, [](ActionInterval* a) { return EaseBackInOut::create(a); }, 0.5f},
        // Second bounce: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75
        {"bounceOut", easing::bounceOut, [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.765625f},
        {"bounceIn", easing::bounceIn, [](ActionInterval* a) { return EaseBounceIn::create(a); }, 0.234375f},
        {"bounceInOut", easing::bounceInOut, [](ActionInterval* a) { return EaseBounceInOut::create(a); }, 0.5f},
        {"powerIn", [](float t) { return easing::powerIn(t, 3.0f); },
         [](ActionInterval* a) { return EaseIn::create(a, 3.0f); }, 0.125f},
        {"powerOut", [](float t) { return easing::powerOut(t, 2.0f); },
         [](ActionInterval* a) { return EaseOut::create(a, 2.0f); }, std::sqrt(0.5f)},
        {"powerInOut", [](float t) { return easing::powerInOut(t, 2.0f); },
         [](ActionInterval* a) { return EaseInOut::create(a, 2.0f); }, 0.5f},
    };
    return all;
}

class EasingTest : public RunningSceneFixture {};

} // namespace

TEST_F(EasingTest, CurvesRunFromZeroToOneThroughTheirHalfwayValue)
{
    for (const Curve& c : curves()) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve(0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(c.curve(0.5f), c.atHalf, 1e-5f);
        EXPECT_NEAR(c.curve(1.0f), 1.0f, 1e-6f);
    }
}

TEST_F(EasingTest, BackCurvesLeaveTheRangeAndTheBounceLandsWithoutJumps)
{
    // With the backIn formula from the table, t = 0.2 gives 0.04 * (2.70158 * 0.2 - 1.70158),
    // about -0.046.
    EXPECT_LT(easing::backIn(0.2f), 0.0f);
    EXPECT_GT(easing::backOut(0.8f), 1.0f);
    // The bounce is continuous where one arc meets the next, and each meeting is a landing (1).
    for (const float edge : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f}) {
        // At the first edge the second arc gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1. The slopes
        // differ on the two sides, so the samples differ slightly even on a continuous curve, and
        // the tolerance leaves room for that.
        EXPECT_NEAR(easing::bounceOut(edge - 1e-4f), easing::bounceOut(edge + 1e-4f), 1e-3f);
        EXPECT_NEAR(easing::bounceOut(edge), 1.0f, 1e-3f);
    }
}

TEST_F(EasingTest, AnEasedActionFollowsItsCurveAndEndsExactlyAtTheTarget)
{
    for (const Curve& c : curves()) {
        SCOPED_TRACE(c.name);
        Node* const node = addNode();
        node->setPosition(350.0f, 20.0f);
        node->runAction(c.wrap(MoveTo::create(0.5f, {123.456f, 0.9f})));
        // Sixteen frames put the move at 15 / 60 s, its midpoint. For backIn the factor is
        // negative, so the node is then at about 369.9, behind its start at 350.
        runFrames(16);
        EXPECT_NEAR(node->getPositionX(), 350.0f + (123.456f - 350.0f) * c.atHalf, 1e-2f);
        runFrames(15);
        // Compared exactly: rounding in the curve's last value must not leave the node beside its
        // target.
        EXPECT_EQ(node->getPosition(), Vec2(123.456f, 0.9f));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(EasingTest, AnEasedSequenceRunsItsStepsToTheEnd)
{
    Node* const node = addNode();
    int calls = 0;
    node->runAction(EaseSineOut::create(Sequence::create(
        {MoveBy::create(0.25f, {10, 0}), CallFunc::create([&] { ++calls; }), MoveBy::create(0.25f, {0, 10})})));
    // Sine-out is ahead of time: the first move is over after a third of the time.
    runFrames(12);
    EXPECT_EQ(calls, 1);
    runFrames(19);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    EXPECT_EQ(calls, 1);
}
