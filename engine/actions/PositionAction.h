#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/Vec2.h"

namespace engine {

// The base of the actions that carry their target along a path from its position at the start to
// an end point (given as an offset or as a place). Moves made by anything else during the action
// (game code, physics, another move) are kept: the whole path shifts with them, so a sideways
// move and a vertical bounce run together add up.
class PositionAction : public ActionInterval {
public:
    PositionAction* clone() const override = 0;

    void startWithTarget(Node* node) override;
    void update(float t) final;

protected:
    PositionAction() = default;

    // `relative`: the end is start + endPoint; otherwise endPoint itself.
    bool initPath(float seconds, const Vec2& endPoint, bool relative);
    // The point of the path at the fraction t; must give exactly getEnd() at t = 1.
    virtual Vec2 pointAt(float t) const = 0;

    const Vec2& getStart() const { return startPosition; }
    const Vec2& getEnd() const { return endPosition; }
    const Vec2& getEndPoint() const { return endPoint; }
    bool isRelative() const { return relative; }

private:
    Vec2 endPoint;
    bool relative = true;
    Vec2 startPosition;
    Vec2 endPosition;
    Vec2 previousPosition;
};

} // namespace engine
