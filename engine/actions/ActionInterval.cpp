#include "engine/actions/ActionInterval.h"

#include <cmath>

namespace engine {

bool ActionInterval::initWithDuration(float seconds)
{
    duration = seconds > 0.0f ? seconds : 0.0f;
    return true;
}

void ActionInterval::advanceToFraction(float t)
{
    // An endless action has no fractions.
    const double to = static_cast<double>(t) * duration;
    if (std::isfinite(to) && to > elapsed) advance(to - elapsed);
}

} // namespace engine
