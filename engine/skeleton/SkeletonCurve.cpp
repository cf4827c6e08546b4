#include "engine/skeleton/SkeletonCurve.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {
namespace {

float bezier(float t, float p1, float p2)
{
    const float u = 1.0f - t;
    return 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t;
}

float bisectBezier(float fraction, float cx1, float cy1, float cx2, float cy2)
{
    // x(t) rises monotonically because both control x values lie in [0, 1]: bisect for t.
    float low = 0.0f;
    float high = 1.0f;
    for (int i = 0; i < 24; ++i) {
        const float middle = 0.5f * (low + high);
        if (bezier(middle, cx1, cx2) < fraction) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return bezier(0.5f * (low + high), cy1, cy2);
}

// The skeletons ease the same few curves at the same fractions frame after frame (every orb of a
// level plays one animation on the same clock), so recent results are kept, per thread, in a small
// table found by the exact bits of the inputs: a hit is the very value the bisection gives.
struct EasedFraction {
    std::array<std::uint32_t, 5> inputs{};
    float eased = 0.0f;
    bool known = false;
};

constexpr std::size_t REMEMBERED_EASES = 2048;

std::uint32_t bitsOf(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::size_t slotOf(const std::array<std::uint32_t, 5>& inputs)
{
    std::uint32_t hash = 2166136261u;
    for (const std::uint32_t word : inputs) hash = (hash ^ word) * 16777619u;
    return (hash ^ (hash >> 15)) & (REMEMBERED_EASES - 1);
}

} // namespace

float SkeletonCurve::ease(float fraction) const
{
    switch (type) {
    case Type::Linear:
        return fraction;
    case Type::Stepped:
        return 0.0f;
    case Type::Bezier:
        break;
    }
    thread_local std::vector<EasedFraction> remembered(REMEMBERED_EASES);
    const std::array<std::uint32_t, 5> inputs{bitsOf(fraction), bitsOf(cx1), bitsOf(cy1), bitsOf(cx2), bitsOf(cy2)};
    EasedFraction& slot = remembered[slotOf(inputs)];
    if (!slot.known || slot.inputs != inputs) {
        slot.inputs = inputs;
        slot.eased = bisectBezier(fraction, cx1, cy1, cx2, cy2);
        slot.known = true;
    }
    return slot.eased;
}

} // namespace engine
