/*
 * Runs a list of actions one at a time, giving the step's seconds to the current one and what it
 * leaves over to the next. The index and the started flag mark the place in the list:
 * startWithTarget resets them, advance moves them on, and stop uses them to reach the action in
 * progress.
 */
#include "engine/actions/Sequence.h"

#include <new>

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> list)
{
    return create(std::vector<FiniteTimeAction*>(list));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& list)
{
    auto* action = new (std::nothrow) Sequence();
    return autoreleaseIfInitialised(action, action && action->initParts(list));
}

bool Sequence::initParts(const std::vector<FiniteTimeAction*>& list)
{
    if (!initWithActions(list)) return false;
    // Summed in double, so that rounding does not build up over many short parts.
    double total = 0.0;
    for (const FiniteTimeAction* action : actions) total += action->getDuration();
    duration = static_cast<float>(total);
    return true;
}

Sequence* Sequence::clone() const
{
    return withTag(create(cloneActions()));
}

void Sequence::startWithTarget(Node* node)
{
    ActionGroup::startWithTarget(node);
    current = 0;
    currentStarted = false;
}

void Sequence::stop()
{
    // advance has already stopped the parts that finished, so at most the current one still needs
    // it.
    if (currentStarted && current < actions.size() && !actions[current]->isDone()) actions[current]->stop();
    currentStarted = false;
    ActionGroup::stop();
}

void Sequence::advance(double seconds)
{
    if (isDone() || target == nullptr) return;
    elapsed += seconds;
    double remaining = seconds;
    while (current < actions.size()) {
        FiniteTimeAction* const action = actions[current];
        if (!currentStarted) {
            action->startWithTarget(target);
            currentStarted = true;
        }
        action->advance(remaining);
        // Stopped from inside the step (the node was stopped, cleaned up or removed).
        if (target == nullptr || !currentStarted) return;
        if (!action->isDone()) return;
        // With parts of 0.5 s and 1 s, a first step of 0.7 s ends the first part with 0.2 s over,
        // which the next turn of the loop gives to the second.
        remaining = action->getOvershoot();
        action->stop();
        ++current;
        currentStarted = false;
    }
    finish(remaining);
}

void Sequence::update(float t)
{
    advanceToFraction(t);
}

} // namespace engine
