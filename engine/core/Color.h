/*
 * Holds colours as bytes with or without alpha, or as floats where 1.0 matches byte 255. Default
 * construction gives opaque white in all three types. Bytes become floats through division by 255,
 * and rgb() drops alpha; there is no conversion from floats back to bytes.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color4B;
struct Color4F;

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // Alpha has to be given, so a colour without one never silently becomes opaque.
    constexpr Color4B(const Color3B& c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }
    constexpr Color3B rgb() const { return {r, g, b}; }
};

struct Color4F {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    // Explicit, so the change of scale shows at the call: byte 51 becomes 0.2.
    constexpr explicit Color4F(const Color4B& c)
        : r(static_cast<float>(c.r) / 255.0f), g(static_cast<float>(c.g) / 255.0f),
          b(static_cast<float>(c.b) / 255.0f), a(static_cast<float>(c.a) / 255.0f) {}
    // Alpha is already a float here and is stored as given, neither divided by 255 nor clamped.
    constexpr explicit Color4F(const Color3B& c, float alpha = 1.0f)
        : r(static_cast<float>(c.r) / 255.0f), g(static_cast<float>(c.g) / 255.0f),
          b(static_cast<float>(c.b) / 255.0f), a(alpha) {}
    // Exact comparison, so values that differ only by rounding are unequal.
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

} // namespace engine
