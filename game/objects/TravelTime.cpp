/*
 * Checks a speed and turns distances into seconds; the check comes first because getTravelTime
 * divides by the speed.
 */
#include "game/objects/TravelTime.h"

#include <cmath>

bool isTravelSpeed(float speed)
{
    return std::isfinite(speed) && speed > 0.0f;
}

float getTravelTime(float distance, float speed)
{
    return std::fabs(distance) * 0.033333335f / 30.0f / (speed / 100.0f);
}
