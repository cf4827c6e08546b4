#include "engine/skeleton/SkeletonCurve.h"

namespace engine {
namespace {

float bezier(float t, float p1, float p2)
{
    const float u = 1.0f - t;
    return 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t;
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

} // namespace engine
