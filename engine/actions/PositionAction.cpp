/*
 * Shifts the stored path by whatever else moved the target since the last update, then writes the
 * point that the subclass's pointAt() gives.
 */
#include "engine/actions/PositionAction.h"

#include "engine/scene/Node.h"

namespace engine {

bool PositionAction::initPath(float seconds, const Vec2& point, bool isOffset)
{
    endPoint = point;
    relative = isOffset;
    return initWithDuration(seconds);
}

void PositionAction::startWithTarget(Node* node)
{
    ActionInterval::startWithTarget(node);
    startPosition = node->getPosition();
    previousPosition = startPosition;
    endPosition = relative ? startPosition + endPoint : endPoint;
}

void PositionAction::update(float t)
{
    if (target == nullptr) return;
    // If the last write was (10, 0) and the node now stands at (10, 5), the drift (0, 5) moves
    // both ends of the path.
    const Vec2 drift = target->getPosition() - previousPosition;
    startPosition += drift;
    endPosition += drift;
    // Remembered so that the next update does not mistake this move for drift.
    previousPosition = pointAt(t);
    target->setPosition(previousPosition);
}

} // namespace engine
