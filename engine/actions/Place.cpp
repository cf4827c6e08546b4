/*
 * Overwrites the target's position in one step, without the drift handling that the moves over
 * time have.
 */
#include "engine/actions/Place.h"

#include "engine/scene/Node.h"

#include <new>

namespace engine {

Place* Place::create(const Vec2& position)
{
    auto* action = new (std::nothrow) Place();
    if (action) action->position = position;
    return autoreleaseIfInitialised(action, action != nullptr);
}

Place* Place::clone() const
{
    return withTag(create(position));
}

void Place::perform()
{
    // target must already be set when this runs.
    target->setPosition(position);
}

} // namespace engine
