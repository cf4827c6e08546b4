/*
 * Moves a node in a straight line by giving PositionAction a linear pointAt(). MoveTo reuses it
 * unchanged and differs only in passing false for the offset flag.
 */
#include "engine/actions/MoveActions.h"

#include "engine/actions/Interpolation.h"

#include <new>

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& offset)
{
    auto* action = new (std::nothrow) MoveBy();
    return autoreleaseIfInitialised(action, action && action->initPath(duration, offset, true));
}

MoveBy* MoveBy::clone() const
{
    return withTag(create(duration, getEndPoint()));
}

Vec2 MoveBy::pointAt(float t) const
{
    // This lerp is exact at both ends, which meets the base's demand for getEnd() at t = 1.
    return lerp(getStart(), getEnd(), t);
}

MoveTo* MoveTo::create(float duration, const Vec2& place)
{
    auto* action = new (std::nothrow) MoveTo();
    return autoreleaseIfInitialised(action, action && action->initPath(duration, place, false));
}

MoveTo* MoveTo::clone() const
{
    return withTag(create(duration, getEndPoint()));
}

} // namespace engine
