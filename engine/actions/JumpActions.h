#pragma once

#include "engine/actions/PositionAction.h"

namespace engine {

// Moves the target by an offset in `jumps` equal hops that rise `height` points above the
// straight line (parabolas, the line itself is reached between hops).
class JumpBy : public PositionAction {
public:
    static JumpBy* create(float duration, const Vec2& offset, float height, int jumps);
    JumpBy* clone() const override;

protected:
    JumpBy() = default;

    bool initJump(float duration, const Vec2& endPoint, bool relative, float hopHeight, int hopCount);
    Vec2 pointAt(float t) const override;

    float height = 0.0f;
    int jumps = 0;
};

// The same hops, ending exactly at a place.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& place, float height, int jumps);
    JumpTo* clone() const override;

protected:
    JumpTo() = default;
};

} // namespace engine
