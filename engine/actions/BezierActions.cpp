/*
 * Traces a cubic curve between the start and end that PositionAction keeps. The factories store
 * the control points as given and hand the end point to initPath(); starting turns the controls
 * into offsets, and pointAt() adds them to the current start at each evaluation. BezierTo differs
 * only in passing false for the offset flag.
 */
#include "engine/actions/BezierActions.h"

#include <new>

namespace engine {

bool BezierBy::initCurve(float seconds, const Vec2& first, const Vec2& second, const Vec2& point, bool isOffset)
{
    control1 = first;
    control2 = second;
    return initPath(seconds, point, isOffset);
}

BezierBy* BezierBy::create(float duration, const Vec2& control1, const Vec2& control2, const Vec2& endOffset)
{
    auto* action = new (std::nothrow) BezierBy();
    return autoreleaseIfInitialised(action,
                                    action && action->initCurve(duration, control1, control2, endOffset, true));
}

BezierBy* BezierBy::clone() const
{
    // The end point is passed on as it was given, so a copy made in mid-run does not inherit this
    // run's start or end.
    return withTag(create(duration, control1, control2, getEndPoint()));
}

void BezierBy::startWithTarget(Node* node)
{
    // The base call comes first because it records the position that getStart() returns below.
    PositionAction::startWithTarget(node);
    controlOffset1 = isRelative() ? control1 : control1 - getStart();
    controlOffset2 = isRelative() ? control2 : control2 - getStart();
}

Vec2 BezierBy::pointAt(float t) const
{
    const double s = t;
    const double u = 1.0 - s;
    const double w0 = u * u * u;
    const double w1 = 3.0 * u * u * s;
    const double w2 = 3.0 * u * s * s;
    const double w3 = s * s * s;
    const Vec2& start = getStart();
    const Vec2& end = getEnd();
    const auto axis = [&](double p0, double offset1, double offset2, double p3) {
        // At t = 1 the weights are 0, 0, 0 and 1, which leaves p3 untouched; at t = 0.5 they are
        // 0.125, 0.375, 0.375 and 0.125.
        return static_cast<float>(w0 * p0 + w1 * (p0 + offset1) + w2 * (p0 + offset2) + w3 * p3);
    };
    return {axis(start.x, controlOffset1.x, controlOffset2.x, end.x),
            axis(start.y, controlOffset1.y, controlOffset2.y, end.y)};
}

BezierTo* BezierTo::create(float duration, const Vec2& control1, const Vec2& control2, const Vec2& place)
{
    auto* action = new (std::nothrow) BezierTo();
    return autoreleaseIfInitialised(action,
                                    action && action->initCurve(duration, control1, control2, place, false));
}

BezierTo* BezierTo::clone() const
{
    return withTag(create(duration, control1, control2, getEndPoint()));
}

} // namespace engine
