/*
 * Passes one phase of a touch to the matching handler and reports back, through the event's
 * claimed flag, whether this listener wants the touch. Only the began phase writes that flag; the
 * other phases just call their handler if one is set.
 */
#include "engine/events/TouchListener.h"

#include "engine/events/TouchEvent.h"

#include <new>

namespace engine {

TouchListener* TouchListener::create()
{
    auto* listener = new (std::nothrow) TouchListener();
    return autoreleaseIfInitialised(listener, listener != nullptr);
}

TouchListener::TouchListener() : EventListener(Event::Type::TOUCH, TouchEvent::LISTENER_ID) {}

TouchListener* TouchListener::clone() const
{
    TouchListener* const copy = create();
    if (copy == nullptr) return nullptr;
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->swallowTouches = swallowTouches;
    copy->modal = modal;
    return copy;
}

void TouchListener::onEvent(Event& event)
{
    auto& touchEvent = static_cast<TouchEvent&>(event);
    const Touch& touch = touchEvent.getTouch();
    switch (touchEvent.getPhase()) {
    case TouchEvent::Phase::BEGAN:
        // The short circuit keeps an empty handler from being called, which would throw. The flag
        // is assigned afresh, so a listener's answer replaces whatever the event held before.
        touchEvent.claimed = onTouchBegan && onTouchBegan(touch, event);
        break;
    case TouchEvent::Phase::MOVED:
        if (onTouchMoved) onTouchMoved(touch, event);
        break;
    case TouchEvent::Phase::ENDED:
        if (onTouchEnded) onTouchEnded(touch, event);
        break;
    case TouchEvent::Phase::CANCELLED:
        if (onTouchCancelled) onTouchCancelled(touch, event);
        break;
    }
}

} // namespace engine
