/*
 * Builds accelerometer listeners and unpacks each event into the reading and the event that the
 * handler takes.
 */
#include "engine/events/AccelerationListener.h"

#include "engine/events/AccelerationEvent.h"

#include <new>

namespace engine {

AccelerationListener* AccelerationListener::create(const Handler& handler)
{
    // A failed allocation gives null here instead of throwing, hence the test before the handler
    // is set.
    auto* listener = new (std::nothrow) AccelerationListener();
    if (listener) listener->onAcceleration = handler;
    return autoreleaseIfInitialised(listener, listener != nullptr);
}

AccelerationListener::AccelerationListener() : EventListener(Event::Type::ACCELERATION, AccelerationEvent::LISTENER_ID) {}

AccelerationListener* AccelerationListener::clone() const
{
    return create(onAcceleration);
}

void AccelerationListener::onEvent(Event& event)
{
    // The cast relies on the dispatcher matching type and id before it calls.
    if (onAcceleration) onAcceleration(static_cast<const AccelerationEvent&>(event).getAcceleration(), event);
}

} // namespace engine
