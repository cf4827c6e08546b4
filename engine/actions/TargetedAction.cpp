/*
 * Wraps one action so that it plays on a fixed node, while its time and its stopping come from the
 * node the wrapper is run on. Calls to the wrapper are passed to the inner action, which is
 * started with the fixed node instead of the given one.
 */
#include "engine/actions/TargetedAction.h"

#include <new>

namespace engine {

TargetedAction* TargetedAction::create(Node* node, FiniteTimeAction* action)
{
    auto* targeted = new (std::nothrow) TargetedAction();
    return autoreleaseIfInitialised(targeted, targeted && targeted->initTargeted(node, action));
}

bool TargetedAction::initTargeted(Node* node, FiniteTimeAction* action)
{
    if (node == nullptr || action == nullptr) return false;
    forcedTarget = node;
    inner = action;
    duration = action->getDuration();
    return true;
}

TargetedAction* TargetedAction::clone() const
{
    // The copy gets its own clone of the inner action but acts on the same fixed node.
    return withTag(create(forcedTarget.get(), inner->clone()));
}

void TargetedAction::startWithTarget(Node* node)
{
    ActionInterval::startWithTarget(node);
    inner->startWithTarget(forcedTarget.get());
}

void TargetedAction::stop()
{
    if (!inner->isDone()) inner->stop();
    ActionInterval::stop();
}

void TargetedAction::advance(double seconds)
{
    if (isDone() || target == nullptr) return;
    elapsed += seconds;
    inner->advance(seconds);
    // A null target means the inner step stopped this wrapper, so there is nothing left to finish.
    if (target != nullptr && inner->isDone()) {
        inner->stop();
        finish(inner->getOvershoot());
    }
}

void TargetedAction::update(float t)
{
    inner->update(t);
}

} // namespace engine
