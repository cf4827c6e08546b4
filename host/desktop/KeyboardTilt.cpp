/*
 * Moves a linear level towards the held keys' target and eases it only when read.
 */
#include "host/desktop/KeyboardTilt.h"

#include <algorithm>
#include <cmath>

namespace desktop {

float KeyboardTilt::update(float dt)
{
    const float target = (rightHeld ? 1.0f : 0.0f) - (leftHeld ? 1.0f : 0.0f);
    // A negative dt counts as no time.
    const float step = std::max(dt, 0.0f) / RAMP_SECONDS;
    level = level < target ? std::min(level + step, target) : std::max(level - step, target);
    return getTilt();
}

float KeyboardTilt::getTilt() const
{
    const float amount = std::fabs(level);
    // Smoothstep: level 0.25 gives 0.0625 * 2.5 = 0.15625.
    const float eased = amount * amount * (3.0f - 2.0f * amount);
    return std::copysign(eased, level);
}

} // namespace desktop
