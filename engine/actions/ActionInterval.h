#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action that takes time: the base of moves, fades, delays and of the actions that combine
// others. A zero duration completes at the first step.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;

protected:
    ActionInterval() = default;

    // Negative or invalid durations count as 0.
    bool initWithDuration(float seconds);
    // For actions made of parts: brings the clock forward to the fraction t of the duration.
    // Time does not run backwards, so a smaller t than already reached changes nothing.
    void advanceToFraction(float t);
};

} // namespace engine
