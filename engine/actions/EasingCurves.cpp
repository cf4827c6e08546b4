#include "engine/actions/EasingCurves.h"

#include <cmath>

namespace engine {
namespace easing {
namespace {

constexpr float halfPi = 1.57079632679489662f;
constexpr float pi = 3.14159265358979324f;
// How far the back curves pull back: about 10 % of the distance.
constexpr float backPull = 1.70158f;
// The in-out back curve pulls back the same 10 % in each half.
constexpr float backPullInOut = backPull * 1.525f;

} // namespace

float sineIn(float t) { return 1.0f - std::cos(t * halfPi); }
float sineOut(float t) { return std::sin(t * halfPi); }
float sineInOut(float t) { return 0.5f * (1.0f - std::cos(t * pi)); }

float backIn(float t) { return t * t * ((backPull + 1.0f) * t - backPull); }

float backOut(float t)
{
    const float u = t - 1.0f;
    return u * u * ((backPull + 1.0f) * u + backPull) + 1.0f;
}

float backInOut(float t)
{
    const float s = backPullInOut;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * u * u * ((s + 1.0f) * u - s);
    }
    const float u = 2.0f * t - 2.0f;
    return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
}

float bounceOut(float t)
{
    // A parabola for the fall, then three smaller ones, each a quarter of the height before.
    constexpr float k = 7.5625f;
    constexpr float span = 2.75f;
    if (t < 1.0f / span) return k * t * t;
    if (t < 2.0f / span) {
        const float u = t - 1.5f / span;
        return k * u * u + 0.75f;
    }
    if (t < 2.5f / span) {
        const float u = t - 2.25f / span;
        return k * u * u + 0.9375f;
    }
    const float u = t - 2.625f / span;
    return k * u * u + 0.984375f;
}

float bounceIn(float t) { return 1.0f - bounceOut(1.0f - t); }

float bounceInOut(float t)
{
    if (t < 0.5f) return 0.5f * bounceIn(2.0f * t);
    return 0.5f * bounceOut(2.0f * t - 1.0f) + 0.5f;
}

float powerIn(float t, float rate) { return std::pow(t, rate); }
float powerOut(float t, float rate) { return std::pow(t, 1.0f / rate); }

float powerInOut(float t, float rate)
{
    const float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * std::pow(u, rate);
    return 1.0f - 0.5f * std::pow(2.0f - u, rate);
}

} // namespace easing
} // namespace engine
