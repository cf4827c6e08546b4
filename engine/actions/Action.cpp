/*
 * Turns frame time into progress: step feeds advance, which moves the clock and calls update with
 * a fraction, until finish marks the end and keeps the surplus time.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* node)
{
    target = node;
    originalTarget = node;
}

void Action::stop()
{
    target = nullptr;
}

void FiniteTimeAction::startWithTarget(Node* node)
{
    Action::startWithTarget(node);
    elapsed = 0.0;
    overshoot = 0.0;
    done = false;
    firstStep = true;
}

void FiniteTimeAction::step(float dt)
{
    const double seconds = firstStep ? 0.0 : static_cast<double>(dt);
    firstStep = false;
    advance(seconds);
}

void FiniteTimeAction::finish(double over)
{
    done = true;
    overshoot = over;
}

void FiniteTimeAction::advance(double seconds)
{
    if (done) return;
    elapsed += seconds;
    const double length = duration;
    if (elapsed + ACTION_TIME_TOLERANCE >= length) {
        // Done before the last update: a call step may restart this very action.
        finish(elapsed - length);
        update(1.0f);
        return;
    }
    // A zero duration has already ended above on its first step, so 0 / 0 is not reached here.
    update(static_cast<float>(std::max(0.0, elapsed / length)));
}

} // namespace engine
