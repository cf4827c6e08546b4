/*
 * Blends a percentage between two fixed values and sends it to the target through the
 * PercentageTarget interface. The interface pointer is looked up once at the start, used by each
 * update and dropped on stop.
 */
#include "engine/actions/ProgressFromTo.h"

#include "engine/actions/Interpolation.h"
#include "engine/actions/PercentageTarget.h"
#include "engine/scene/Node.h"

#include <new>

namespace engine {

bool ProgressFromTo::initProgress(float seconds, float fromPercent, float toPercent)
{
    from = fromPercent;
    to = toPercent;
    return initWithDuration(seconds);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent)
{
    auto* action = new (std::nothrow) ProgressFromTo();
    return autoreleaseIfInitialised(action, action && action->initProgress(duration, fromPercent, toPercent));
}

ProgressFromTo* ProgressFromTo::clone() const
{
    return withTag(create(duration, from, to));
}

void ProgressFromTo::startWithTarget(Node* node)
{
    ActionInterval::startWithTarget(node);
    // The cast gives null for a node of another kind, and update() then does nothing.
    percentageTarget = dynamic_cast<PercentageTarget*>(node);
}

void ProgressFromTo::stop()
{
    // Cleared so that a later update cannot write through a pointer to a node that may be gone.
    percentageTarget = nullptr;
    ActionInterval::stop();
}

void ProgressFromTo::update(float t)
{
    if (percentageTarget) percentageTarget->setPercentage(lerp(from, to, t));
}

} // namespace engine
