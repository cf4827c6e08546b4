/*
 * Runs an inner action over and over, restarting it inside advance() and carrying spare time into
 * the next run. hasRunsLeft() decides whether the inner action is started, advanced or stopped.
 * RepeatForever is the same machinery set up with the endless flag.
 */
#include "engine/actions/RepeatActions.h"

#include <limits>
#include <new>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times)
{
    auto* repeat = new (std::nothrow) Repeat();
    return autoreleaseIfInitialised(repeat, repeat && repeat->initRepeat(action, times, false));
}

bool Repeat::initRepeat(FiniteTimeAction* action, unsigned int count, bool endless)
{
    if (action == nullptr) return false;
    inner = action;
    times = count;
    forever = endless;
    if (forever) {
        duration = std::numeric_limits<float>::infinity();
    } else {
        // Zero runs are handled apart because an infinite inner duration times 0 would give NaN.
        duration = count == 0 ? 0.0f : static_cast<float>(static_cast<double>(action->getDuration()) * count);
    }
    return true;
}

Repeat* Repeat::clone() const
{
    return withTag(create(inner->clone(), times));
}

void Repeat::startWithTarget(Node* node)
{
    ActionInterval::startWithTarget(node);
    finishedRuns = 0;
    if (hasRunsLeft()) inner->startWithTarget(node);
}

void Repeat::stop()
{
    // With no runs left, the inner action was already stopped in advance(), or was never started
    // because times is 0.
    if (hasRunsLeft() && !inner->isDone()) inner->stop();
    ActionInterval::stop();
}

void Repeat::advance(double seconds)
{
    if (isDone() || target == nullptr) return;
    elapsed += seconds;
    double remaining = seconds;
    while (hasRunsLeft()) {
        inner->advance(remaining);
        // Checked again because the inner action's step may have ended this action too, and a
        // restart needs a target.
        if (target == nullptr) return;
        if (!inner->isDone()) return;
        // Three runs of a 1 s action given a 2.5 s step finish two runs and put 0.5 s into the
        // third.
        remaining = inner->getOvershoot();
        inner->stop();
        // An endless repeat leaves the count alone, so it never wraps.
        if (!forever) ++finishedRuns;
        if (!hasRunsLeft()) break;
        inner->startWithTarget(target);
        // An endless run of something that takes no time would never leave this step.
        if (forever && inner->getDuration() <= ACTION_TIME_TOLERANCE) return;
    }
    finish(remaining);
}

void Repeat::update(float t)
{
    advanceToFraction(t);
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    auto* repeat = new (std::nothrow) RepeatForever();
    return autoreleaseIfInitialised(repeat, repeat && repeat->initRepeat(action, 0, true));
}

RepeatForever* RepeatForever::clone() const
{
    return withTag(create(inner->clone()));
}

} // namespace engine
