/*
 * Animates a node's scale on each axis from the value read at the start to an end value fixed at
 * that same moment, so startWithTarget has to run before update. Both classes share this code and
 * differ only in the flag given to initScale.
 */
#include "engine/actions/ScaleActions.h"

#include "engine/actions/Interpolation.h"
#include "engine/scene/Node.h"

#include <new>

namespace engine {

bool ScaleTo::initScale(float seconds, float x, float y, bool isFactor)
{
    givenX = x;
    givenY = y;
    relative = isFactor;
    return initWithDuration(seconds);
}

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    auto* action = new (std::nothrow) ScaleTo();
    return autoreleaseIfInitialised(action, action && action->initScale(duration, scaleX, scaleY, false));
}

ScaleTo* ScaleTo::clone() const
{
    return withTag(create(duration, givenX, givenY));
}

void ScaleTo::startWithTarget(Node* node)
{
    ActionInterval::startWithTarget(node);
    startX = node->getScaleX();
    startY = node->getScaleY();
    // From a starting scale of 2, a given 1.5 ends at 3 when relative and at 1.5 when not.
    endX = relative ? startX * givenX : givenX;
    endY = relative ? startY * givenY : givenY;
}

void ScaleTo::update(float t)
{
    if (target) target->setScale(lerp(startX, endX, t), lerp(startY, endY, t));
}

ScaleBy* ScaleBy::create(float duration, float factor)
{
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    auto* action = new (std::nothrow) ScaleBy();
    return autoreleaseIfInitialised(action, action && action->initScale(duration, factorX, factorY, true));
}

ScaleBy* ScaleBy::clone() const
{
    // Passes on the factors, not the computed end, so the copy multiplies whatever scale its own
    // target starts with.
    return withTag(create(duration, givenX, givenY));
}

} // namespace engine
