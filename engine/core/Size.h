/*
 * A width and height pair with scaling and a conversion to a vector. Negative sizes are accepted
 * and divisors are not checked.
 */
#pragma once

#include "engine/core/Vec2.h"

namespace engine {

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr Size operator/(float divisor) const { return {width / divisor, height / divisor}; }
    // Exact float comparison, so sizes that differ only by rounding are unequal.
    constexpr bool operator==(const Size& other) const { return width == other.width && height == other.height; }
    constexpr bool operator!=(const Size& other) const { return !(*this == other); }
    constexpr Vec2 toVec2() const { return {width, height}; }
};

} // namespace engine
