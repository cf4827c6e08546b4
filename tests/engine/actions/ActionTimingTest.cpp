/*
 * Checks at which frame timed actions start, end and hand over to the next step. A test attaches
 * an action to a node in a running scene, advances the director by fixed frames, then compares the
 * node's position, its count of running actions or a log with values worked out from frame
 * numbers. The first frame after runAction only starts an action at time zero, so a length of n
 * frames needs n + 1 frames to end. Many expected counts below rest on that extra frame.
 */
#include "engine/actions/Actions.h"
#include "tests/support/RunningSceneFixture.h"

#include <string>
#include <vector>

using namespace engine;
using testing_support::FRAME;
using testing_support::RunningSceneFixture;

namespace {

// Twenty calls a tenth of a second apart, built three ways.
enum class CallSteps { SEQUENCE, REPEAT, REPEAT_FOREVER };

// SEQUENCE unrolls to 40 steps, REPEAT plays one call-and-wait pair 20 times, and REPEAT_FOREVER
// plays the same pair without end, so a caller that wants twenty calls must cap that last kind
// itself.
FiniteTimeAction* makeCallSteps(CallSteps kind, const std::function<void()>& call)
{
    switch (kind) {
    case CallSteps::SEQUENCE: {
        std::vector<FiniteTimeAction*> steps;
        for (int i = 0; i < 20; ++i) {
            steps.push_back(CallFunc::create(call));
            steps.push_back(DelayTime::create(0.1f));
        }
        return Sequence::create(steps);
    }
    case CallSteps::REPEAT:
        return Repeat::create(Sequence::create({CallFunc::create(call), DelayTime::create(0.1f)}), 20);
    case CallSteps::REPEAT_FOREVER:
        return RepeatForever::create(Sequence::create({CallFunc::create(call), DelayTime::create(0.1f)}));
    }
    return nullptr;
}

class CallTimingTest : public RunningSceneFixture, public testing::WithParamInterface<std::tuple<CallSteps, int>> {};

std::string callTimingName(const testing::TestParamInfo<CallTimingTest::ParamType>& info)
{
    // Indexed by the enum's number, so the order must match CallSteps. The names hold only letters
    // and digits, as gtest requires, for example "Repeat24fps".
    const char* const names[] = {"Sequence", "Repeat", "RepeatForever"};
    return names[static_cast<int>(std::get<0>(info.param))] + std::to_string(std::get<1>(info.param)) + "fps";
}

class SequenceTimingTest : public RunningSceneFixture {};

} // namespace

// Call k runs at k / 10 s, on the first frame at or after that time, counted from the first
// step: frames 0, 6, ..., 114 at 60 frames a second. No wait is rounded up to a whole frame.
TEST_P(CallTimingTest, CallsATenthOfASecondApartRunOnTheirFrames)
{
    const auto [kind, framesPerSecond] = GetParam();
    const float dt = 1.0f / static_cast<float>(framesPerSecond);
    int frame = 0;
    std::vector<int> callFrames;
    // The callback reads frame by reference, so it records the index of the frame under way. The
    // size check cuts REPEAT_FOREVER to twenty entries, since three seconds hold about thirty of
    // its calls.
    addNode()->runAction(makeCallSteps(kind, [&] {
        if (callFrames.size() < 20) callFrames.push_back(frame);
    }));
    for (frame = 0; frame < 3 * framesPerSecond; ++frame) Director::getInstance().runFrame(dt);

    std::vector<int> expected;
    // Adding 9 before the integer division rounds k * fps / 10 up. At 24 frames a second, call 4
    // is due at frame 9.6 and gives 105 / 10 = 10, while call 5 is due at exactly 12 and gives 129
    // / 10 = 12.
    for (int k = 0; k < 20; ++k) expected.push_back((k * framesPerSecond + 9) / 10);
    EXPECT_EQ(callFrames, expected);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, CallTimingTest,
                         testing::Combine(testing::Values(CallSteps::SEQUENCE, CallSteps::REPEAT,
                                                          CallSteps::REPEAT_FOREVER),
                                          testing::Values(60, 30, 24, 50, 144)),
                         callTimingName);

TEST_F(SequenceTimingTest, TheTwentiethWaitEndsTheSequenceAtTwoSeconds)
{
    Node* const node = addNode();
    node->runAction(makeCallSteps(CallSteps::SEQUENCE, [] {}));
    // After 120 frames only 119 / 60 s have passed, as the first frame counts as zero; the 121st
    // reaches 2 s.
    runFrames(120);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    runFrames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTimingTest, ZeroLengthStepsRunInOrderWithinOneFrame)
{
    Node* const node = addNode();
    std::vector<std::string> log;
    // The text is copied into the callback because the string passed to note is gone before the
    // step runs. The log is held by reference and must outlive the action.
    const auto note = [&](const std::string& what) {
        return CallFunc::create([&log, node, what] {
            log.push_back(what + (node->isVisible() ? " shown" : " hidden"));
        });
    };
    node->runAction(Sequence::create({note("a"), Hide::create(), note("b"), DelayTime::create(0.0f),
                                      DelayTime::create(0.1f), Show::create(), note("c"), Place::create({5, 6}),
                                      MoveTo::create(0.0f, {7, 8}), Hide::create(), note("d")}));

    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a shown", "b hidden"}));
    // Frames 2 to 6 bring the wait to 5 / 60 s, short of 0.1 s. The seventh frame completes it and
    // runs the remaining steps together.
    runFrames(5);
    EXPECT_EQ(log.size(), 2u);
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a shown", "b hidden", "c shown", "d hidden"}));
    // The zero-length MoveTo must still apply its target, or the node would stay at the (5, 6) set
    // by Place.
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTimingTest, AnIntervalStartsAtItsFirstStepAndEndsExactlyOnTime)
{
    Node* const node = addNode();
    node->runAction(MoveTo::create(0.1f, {90.3f, -30.7f}));
    runFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    // The fourth frame stands at 3 / 60 s, half of the 0.1 s move, hence half of each coordinate.
    runFrames(3);
    EXPECT_NEAR(node->getPositionX(), 45.15f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), -15.35f, 1e-3f);
    runFrames(2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    runFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(90.3f, -30.7f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Two moves of 0.03 s at 40 frames a second: the second starts inside a frame and gets the rest
// of it, so the node moves at an even speed of 1000 points a second throughout.
TEST_F(SequenceTimingTest, LeftoverTimeCarriesIntoTheNextStep)
{
    struct Case {
        const char* name;
        FiniteTimeAction* (*make)();
        float limit;
    };
    // A lambda without captures converts only to a function pointer with its own return type,
    // which is why the results are cast to the base class.
    const Case cases[] = {
        {"sequence",
         [] { return static_cast<FiniteTimeAction*>(Sequence::create({MoveBy::create(0.03f, {30, 0}),
                                                                      MoveBy::create(0.03f, {30, 0})})); },
         60.0f},
        {"repeat", [] { return static_cast<FiniteTimeAction*>(Repeat::create(MoveBy::create(0.03f, {30, 0}), 2)); },
         60.0f},
        {"repeat forever",
         [] { return static_cast<FiniteTimeAction*>(RepeatForever::create(MoveBy::create(0.03f, {30, 0}))); },
         1e9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* const node = addNode();
        node->runAction(c.make());
        for (int frame = 0; frame <= 5; ++frame) {
            Director::getInstance().runFrame(1.0f / 40.0f);
            // At frame 2, 0.05 s have passed: 0.03 s finish the first move and the other 0.02 s
            // add 20 points, giving 50. Dropping the leftover would give 30. From frame 3 the
            // finite cases stay at 60, while the endless one goes on to 75.
            EXPECT_NEAR(node->getPositionX(), std::min(c.limit, 25.0f * static_cast<float>(frame)), 1e-3f)
                << "frame " << frame;
        }
    }
}
