/*
 * Scales a frame down to the usable area and centres it, never enlarging it and never returning a
 * side below 1.
 */
#include "host/desktop/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// The window manager's title bar and borders, which the usable area does not subtract.
constexpr int decorationAllowance = 40;

} // namespace

engine::WindowPlacement fitWindow(int frameWidth, int frameHeight, const engine::WindowPlacement& usable)
{
    const int roomWidth = std::max(1, usable.width);
    const int roomHeight = std::max(1, usable.height - decorationAllowance);
    // A 1000 by 2000 frame in a usable 1920 by 1040 has 1000 of height left, so the scale is
    // min(1, 1.92, 0.5) = 0.5 and the window 500 by 1000.
    const double scale = std::min({1.0, static_cast<double>(roomWidth) / frameWidth,
                                   static_cast<double>(roomHeight) / frameHeight});
    const int width = std::max(1, static_cast<int>(std::lround(frameWidth * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(frameHeight * scale)));
    return {usable.x + (usable.width - width) / 2, usable.y + (usable.height - height) / 2, width, height};
}

} // namespace desktop
