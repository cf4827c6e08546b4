/*
 * Builds listeners for one custom event name and passes matching events to their handler.
 */
#include "engine/events/CustomEventListener.h"

#include <new>

namespace engine {

CustomEventListener* CustomEventListener::create(const std::string& eventName, const Handler& handler)
{
    auto* listener = new (std::nothrow) CustomEventListener(eventName);
    if (listener) listener->onCustomEvent = handler;
    return autoreleaseIfInitialised(listener, listener != nullptr);
}

CustomEventListener::CustomEventListener(const std::string& eventName) : EventListener(Event::Type::CUSTOM, eventName) {}

CustomEventListener* CustomEventListener::clone() const
{
    // Only the name and handler carry over; the copy starts unregistered, so it can be added to
    // another node.
    return create(getEventName(), onCustomEvent);
}

void CustomEventListener::onEvent(Event& event)
{
    // Calling an empty std::function would throw, so a listener without a handler ignores the
    // event.
    if (onCustomEvent) onCustomEvent(static_cast<CustomEvent&>(event));
}

} // namespace engine
