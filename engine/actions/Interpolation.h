#pragma once

#include "engine/core/Vec2.h"

#include <cmath>
#include <cstdint>

namespace engine {

// Blends from `from` (t = 0) to `to` (t = 1). Written so that both ends come out exactly, which
// `from + (to - from) * t` does not guarantee in floating point.
inline float lerp(float from, float to, float t)
{
    return from * (1.0f - t) + to * t;
}

inline Vec2 lerp(const Vec2& from, const Vec2& to, float t)
{
    return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)};
}

// An 8-bit channel (opacity, colour) blended and rounded; easings that overshoot stay in range
// (a value that is not a number, from a degenerate easing, counts as 0).
inline std::uint8_t lerpChannel(std::uint8_t from, std::uint8_t to, float t)
{
    const float value = std::round(lerp(static_cast<float>(from), static_cast<float>(to), t));
    if (!(value > 0.0f)) return 0;
    return value >= 255.0f ? std::uint8_t{255} : static_cast<std::uint8_t>(value);
}

} // namespace engine
