#include "host/desktop/WindowFit.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowFitTest, TheWindowFitsTheUsableAreaKeepingTheFramesAspect)
{
    const struct {
        int frameWidth;
        int frameHeight;
        engine::WindowPlacement usable;
        engine::WindowPlacement window;
    } cases[] = {
        // A laptop screen: scaled down to the height less the title bar, centred.
        {540, 960, {0, 0, 1366, 768}, {478, 20, 410, 728}},
        // A tall screen with a panel at the top: the frame at its own size, centred below the panel.
        {540, 960, {0, 32, 1920, 1168}, {690, 136, 540, 960}},
        // A wide frame on a narrow screen: the width decides.
        {1600, 900, {0, 0, 800, 1280}, {0, 415, 800, 450}},
        // A second screen to the right keeps its origin.
        {540, 960, {1920, 0, 1366, 768}, {2398, 20, 410, 728}},
    };
    for (const auto& c : cases) {
        const engine::WindowPlacement window = desktop::fitWindow(c.frameWidth, c.frameHeight, c.usable);
        EXPECT_EQ(window.x, c.window.x);
        EXPECT_EQ(window.y, c.window.y);
        EXPECT_EQ(window.width, c.window.width);
        EXPECT_EQ(window.height, c.window.height);
    }
}

} // namespace
