/*
 * Takes up time through its duration alone: the progress passed to update() is dropped, so the
 * target stays untouched.
 */
#include "engine/actions/DelayTime.h"

#include <new>

namespace engine {

DelayTime* DelayTime::create(float duration)
{
    auto* action = new (std::nothrow) DelayTime();
    return autoreleaseIfInitialised(action, action && action->initWithDuration(duration));
}

DelayTime* DelayTime::clone() const
{
    return withTag(create(duration));
}

void DelayTime::update(float) {}

} // namespace engine
