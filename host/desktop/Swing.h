#pragma once

#include <cmath>

namespace desktop {

// The left side of something that swings between the edges of the screen, turning where its
// sides meet them, `t` seconds after it was at `x` moving at `velocity` points a second; `span`:
// the room it swings in (the screen's width less its own).
inline float swungX(float x, float velocity, float t, float span)
{
    if (span <= 0.0f) return x;
    float folded = std::fmod(x + velocity * t, 2.0f * span);
    if (folded < 0.0f) folded += 2.0f * span;
    return folded <= span ? folded : 2.0f * span - folded;
}

} // namespace desktop
