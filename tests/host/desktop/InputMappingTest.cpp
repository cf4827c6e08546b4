#include "host/desktop/KeyboardTilt.h"
#include "host/common/TouchMapping.h"

#include <gtest/gtest.h>

namespace {

using desktop::KeyboardTilt;
using host::windowToDesignPoint;

TEST(TouchMappingTest, TheLetterboxedPictureMapsOntoTheDesignArea)
{
    // A 540 x 960 frame showing an 800 x 1420 design: exact fit, slightly different scales.
    const engine::Size frame{540.0f, 960.0f};
    const engine::Vec2 scale{540.0f / 800.0f, 960.0f / 1420.0f};
    const struct {
        engine::Vec2 window;
        engine::Size windowSize;
        engine::Vec2 design;
    } cases[] = {
        {{0.0f, 960.0f}, frame, {0.0f, 0.0f}},             // bottom left
        {{540.0f, 0.0f}, frame, {800.0f, 1420.0f}},        // top right
        {{270.0f, 480.0f}, frame, {400.0f, 710.0f}},       // centre
        {{135.0f, 240.0f}, {270.0f, 480.0f}, {400.0f, 710.0f}}, // a window measured in half the pixels
        // Fullscreen on a 1366 x 768 screen: the frame shown 432 x 768, with bars 467 wide.
        {{467.0f, 768.0f}, {1366.0f, 768.0f}, {0.0f, 0.0f}},
        {{899.0f, 0.0f}, {1366.0f, 768.0f}, {800.0f, 1420.0f}},
        {{683.0f, 384.0f}, {1366.0f, 768.0f}, {400.0f, 710.0f}},
        {{10.0f, 384.0f}, {1366.0f, 768.0f}, {-846.3f, 710.0f}}, // on the left bar: beyond the edge
        // A window taller than the frame: bars above and below.
        {{0.0f, 1080.0f}, {540.0f, 1200.0f}, {0.0f, 0.0f}},
        {{540.0f, 120.0f}, {540.0f, 1200.0f}, {800.0f, 1420.0f}},
    };
    for (const auto& c : cases) {
        const engine::Vec2 point = windowToDesignPoint(c.window, c.windowSize, frame, scale);
        EXPECT_NEAR(point.x, c.design.x, 0.1f);
        EXPECT_NEAR(point.y, c.design.y, 0.1f);
    }
    const engine::Vec2 degenerate = windowToDesignPoint({10.0f, 10.0f}, {0.0f, 0.0f}, frame, scale);
    EXPECT_EQ(degenerate.x, 0.0f);
    EXPECT_EQ(degenerate.y, 0.0f);
}

TEST(KeyboardTiltTest, RampsSmoothlyToFullTiltAndBack)
{
    constexpr float frame = 1.0f / 60.0f;
    KeyboardTilt tilt;
    EXPECT_EQ(tilt.update(frame), 0.0f);

    tilt.setRightHeld(true);
    float previous = 0.0f;
    float firstStep = 0.0f;
    float biggestStep = 0.0f;
    for (int i = 0; i < 18; ++i) { // 0.3 s
        const float now = tilt.update(frame);
        EXPECT_GT(now, previous);
        if (i == 0) firstStep = now;
        biggestStep = std::max(biggestStep, now - previous);
        previous = now;
    }
    EXPECT_NEAR(previous, 1.0f, 1e-5f);
    EXPECT_LT(firstStep, biggestStep / 4); // eases in rather than jumping
    EXPECT_FLOAT_EQ(tilt.update(frame), 1.0f); // held: stays at full tilt

    tilt.setRightHeld(false);
    for (int i = 0; i < 9; ++i) tilt.update(frame);
    EXPECT_GT(tilt.getTilt(), 0.0f);
    EXPECT_LT(tilt.getTilt(), 1.0f);
    for (int i = 0; i < 9; ++i) tilt.update(frame);
    EXPECT_NEAR(tilt.getTilt(), 0.0f, 1e-5f);

    tilt.setLeftHeld(true);
    for (int i = 0; i < 60; ++i) tilt.update(frame);
    EXPECT_FLOAT_EQ(tilt.getTilt(), -1.0f);
    tilt.setRightHeld(true); // both held cancel out
    for (int i = 0; i < 60; ++i) tilt.update(frame);
    EXPECT_NEAR(tilt.getTilt(), 0.0f, 1e-5f);
}

} // namespace
