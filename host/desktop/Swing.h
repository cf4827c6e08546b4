#pragma once

#include <cmath>

namespace desktop {

// Where something that swings to and fro at an even speed is `t` seconds after it was at `x`,
// moving at `velocity` points a second, turning at 0 and at `span`: the left side of a thing
// swinging between the edges of the screen (the span the screen's width less its own), or the
// height above its lowest of an enemy flying up and down.
inline float swingPosition(float x, float velocity, float t, float span)
{
    if (span <= 0.0f) return x;
    float folded = std::fmod(x + velocity * t, 2.0f * span);
    if (folded < 0.0f) folded += 2.0f * span;
    return folded <= span ? folded : 2.0f * span - folded;
}

} // namespace desktop
