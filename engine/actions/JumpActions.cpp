/*
 * Adds parabolic hops to the straight line between the start and end kept by PositionAction.
 * JumpBy and JumpTo share pointAt() and differ only in how the end point is read.
 */
#include "engine/actions/JumpActions.h"

#include "engine/actions/Interpolation.h"

#include <cmath>
#include <new>

namespace engine {

bool JumpBy::initJump(float seconds, const Vec2& point, bool isOffset, float hopHeight, int hopCount)
{
    height = hopHeight;
    // A negative count becomes 0, which holds the phase at 0 and leaves a plain straight move.
    jumps = hopCount > 0 ? hopCount : 0;
    return initPath(seconds, point, isOffset);
}

JumpBy* JumpBy::create(float duration, const Vec2& offset, float height, int jumps)
{
    auto* action = new (std::nothrow) JumpBy();
    return autoreleaseIfInitialised(action, action && action->initJump(duration, offset, true, height, jumps));
}

JumpBy* JumpBy::clone() const
{
    return withTag(create(duration, getEndPoint(), height, jumps));
}

Vec2 JumpBy::pointAt(float t) const
{
    // Each hop is a parabola over its share of the time, zero at both of its ends.
    const float phase = std::fmod(t * static_cast<float>(jumps), 1.0f);
    Vec2 point = lerp(getStart(), getEnd(), t);
    // The factor 4 * phase * (1 - phase) peaks at 1 for phase 0.5. With 2 jumps, t = 0.25 gives
    // the full height, and t = 1 gives fmod(2, 1) = 0, so the path finishes on the end point.
    point.y += height * 4.0f * phase * (1.0f - phase);
    return point;
}

JumpTo* JumpTo::create(float duration, const Vec2& place, float height, int jumps)
{
    auto* action = new (std::nothrow) JumpTo();
    return autoreleaseIfInitialised(action, action && action->initJump(duration, place, false, height, jumps));
}

JumpTo* JumpTo::clone() const
{
    return withTag(create(duration, getEndPoint(), height, jumps));
}

} // namespace engine
