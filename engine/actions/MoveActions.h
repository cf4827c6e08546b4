#pragma once

#include "engine/actions/PositionAction.h"

namespace engine {

// Moves the target in a straight line by an offset.
class MoveBy : public PositionAction {
public:
    static MoveBy* create(float duration, const Vec2& offset);
    MoveBy* clone() const override;

protected:
    MoveBy() = default;

    Vec2 pointAt(float t) const override;
};

// Moves the target in a straight line to a place; it ends exactly there.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& place);
    MoveTo* clone() const override;

protected:
    MoveTo() = default;
};

} // namespace engine
