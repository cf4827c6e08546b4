/*
 * Starts a list of actions together and gives the same seconds to each one that is still
 * unfinished. The total duration is that of the longest part. A part that ends earlier is stopped
 * at once and skipped from then on, and the whole finishes in the step that leaves no part
 * running.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>
#include <new>

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> list)
{
    return create(std::vector<FiniteTimeAction*>(list));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& list)
{
    auto* action = new (std::nothrow) Spawn();
    return autoreleaseIfInitialised(action, action && action->initParts(list));
}

bool Spawn::initParts(const std::vector<FiniteTimeAction*>& list)
{
    if (!initWithActions(list)) return false;
    for (const FiniteTimeAction* action : actions) duration = std::max(duration, action->getDuration());
    return true;
}

Spawn* Spawn::clone() const
{
    return withTag(create(cloneActions()));
}

void Spawn::startWithTarget(Node* node)
{
    ActionGroup::startWithTarget(node);
    for (FiniteTimeAction* action : actions) action->startWithTarget(node);
}

void Spawn::stop()
{
    for (FiniteTimeAction* action : actions) {
        if (!action->isDone()) action->stop();
    }
    ActionGroup::stop();
}

void Spawn::advance(double seconds)
{
    if (isDone() || target == nullptr) return;
    elapsed += seconds;
    bool allDone = true;
    for (FiniteTimeAction* action : actions) {
        if (action->isDone()) continue;
        action->advance(seconds);
        // The part's own step may have stopped this action; the parts after it must then not be
        // advanced.
        if (target == nullptr) return;
        if (action->isDone()) {
            action->stop();
        } else {
            allDone = false;
        }
    }
    // With parts of 1 s and 2 s, reaching 2.1 s in total leaves 0.1 s to hand on. An empty list
    // leaves allDone true and finishes here too.
    if (allDone) finish(elapsed - duration);
}

void Spawn::update(float t)
{
    advanceToFraction(t);
}

} // namespace engine
