/*
 * Turns a node between two angles fixed at the start. startWithTarget() hands the current rotation
 * to the virtual planTurn(), where RotateBy adds its angle and RotateTo picks the short way round;
 * the shared update() blends between the results.
 */
#include "engine/actions/RotateActions.h"

#include "engine/actions/Interpolation.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <new>

namespace engine {

bool RotateBy::initRotation(float seconds, float degrees)
{
    angle = degrees;
    return initWithDuration(seconds);
}

RotateBy* RotateBy::create(float duration, float degrees)
{
    auto* action = new (std::nothrow) RotateBy();
    return autoreleaseIfInitialised(action, action && action->initRotation(duration, degrees));
}

RotateBy* RotateBy::clone() const
{
    return withTag(create(duration, angle));
}

void RotateBy::startWithTarget(Node* node)
{
    ActionInterval::startWithTarget(node);
    planTurn(node->getRotation());
}

void RotateBy::planTurn(float current)
{
    startAngle = current;
    endAngle = current + angle;
}

void RotateBy::update(float t)
{
    if (target) target->setRotation(lerp(startAngle, endAngle, t));
}

RotateTo* RotateTo::create(float duration, float degrees)
{
    auto* action = new (std::nothrow) RotateTo();
    return autoreleaseIfInitialised(action, action && action->initRotation(duration, degrees));
}

RotateTo* RotateTo::clone() const
{
    return withTag(create(duration, angle));
}

void RotateTo::planTurn(float current)
{
    // The turn is at most half a circle; the start is restated in the end's turn of the circle
    // (350 to 10 turns from -10), the same orientation.
    float turn = std::remainder(angle - current, 360.0f);
    // remainder() rounds ties to the even quotient, so a half turn may come out with either sign;
    // from 180 to 0 it gives -180. Making it positive turns every half circle the same way.
    if (turn == -180.0f) turn = 180.0f;
    endAngle = angle;
    // From 90 to 300 the difference 210 becomes a turn of -150, so the blend runs from 450 down to
    // 300.
    startAngle = angle - turn;
}

} // namespace engine
