#pragma once

namespace engine {

// How a key's value moves towards the next key's value.
struct SkeletonCurve {
    enum class Type { Linear, Stepped, Bezier };

    Type type = Type::Linear;
    // Bezier control points of an easing from (0, 0) to (1, 1); cx1 and cx2 lie in [0, 1].
    float cx1 = 0.0f;
    float cy1 = 0.0f;
    float cx2 = 1.0f;
    float cy2 = 1.0f;

    // The eased fraction for a time fraction in [0, 1].
    float ease(float fraction) const;
};

} // namespace engine
