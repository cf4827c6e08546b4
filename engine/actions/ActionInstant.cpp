/*
 * Passes update on to perform, but only while a target is set.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::update(float)
{
    if (target) perform();
}

} // namespace engine
