#pragma once

#include "engine/actions/PositionAction.h"

namespace engine {

// Moves the target along a cubic Bézier curve from where it stands, with two control points and
// an end point, all given as offsets from the start.
class BezierBy : public PositionAction {
public:
    static BezierBy* create(float duration, const Vec2& control1, const Vec2& control2, const Vec2& endOffset);
    BezierBy* clone() const override;

    void startWithTarget(Node* node) override;

protected:
    BezierBy() = default;

    bool initCurve(float duration, const Vec2& first, const Vec2& second, const Vec2& endPoint, bool relative);
    // Evaluated in double precision; exactly the end at t = 1.
    Vec2 pointAt(float t) const override;

    Vec2 control1;
    Vec2 control2;

private:
    // The control points relative to the start, so they follow it when the path shifts.
    Vec2 controlOffset1;
    Vec2 controlOffset2;
};

// The same curve with the control points and the end given as places; it ends exactly there.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const Vec2& control1, const Vec2& control2, const Vec2& place);
    BezierTo* clone() const override;

protected:
    BezierTo() = default;
};

} // namespace engine
