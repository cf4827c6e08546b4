/*
 * A pair of floats handled by value, with arithmetic, length and product helpers. Whatever neither
 * changes the vector in place nor needs std::sqrt is constexpr.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(const Vec2& other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(const Vec2& other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    Vec2& operator+=(const Vec2& other) { x += other.x; y += other.y; return *this; }
    Vec2& operator-=(const Vec2& other) { x -= other.x; y -= other.y; return *this; }
    Vec2& operator*=(float factor) { x *= factor; y *= factor; return *this; }
    // Exact comparison with no tolerance: results reached by different arithmetic may differ in
    // the last bit, and a NaN component makes a vector unequal to itself.
    constexpr bool operator==(const Vec2& other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(const Vec2& other) const { return !(*this == other); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared, but the limit must be squared too: (3,
    // 4) gives 25 where length() gives 5.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& other) const { return (*this - other).length(); }
    constexpr float dot(const Vec2& other) const { return x * other.x + y * other.y; }
    constexpr float cross(const Vec2& other) const { return x * other.y - y * other.x; }
    // A zero-length vector gives (0, 0) instead of dividing by zero.
    Vec2 normalized() const
    {
        const float l = length();
        return l > 0.0f ? Vec2{x / l, y / l} : Vec2{};
    }
    // t is not clamped: from (0, 0) to (10, 0), 0.5 gives (5, 0) and 1.5 gives (15, 0).
    static constexpr Vec2 lerp(const Vec2& from, const Vec2& to, float t) { return from + (to - from) * t; }
};

constexpr Vec2 operator*(float factor, const Vec2& v) { return v * factor; }

} // namespace engine
