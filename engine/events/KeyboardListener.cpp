/*
 * Routes a keyboard event to one of two optional handlers, chosen by the event's pressed flag. The
 * constructor registers the type and listener ID that KeyboardEvent also carries, and the
 * unchecked downcast in onEvent relies on that match.
 */
#include "engine/events/KeyboardListener.h"

#include "engine/events/KeyboardEvent.h"

#include <new>

namespace engine {

KeyboardListener* KeyboardListener::create()
{
    auto* listener = new (std::nothrow) KeyboardListener();
    return autoreleaseIfInitialised(listener, listener != nullptr);
}

KeyboardListener::KeyboardListener() : EventListener(Event::Type::KEYBOARD, KeyboardEvent::LISTENER_ID) {}

KeyboardListener* KeyboardListener::clone() const
{
    KeyboardListener* const copy = create();
    if (copy == nullptr) return nullptr;
    // The copy gets its own function objects, so reassigning a handler on one listener leaves the
    // other unchanged.
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

void KeyboardListener::onEvent(Event& event)
{
    const auto& keyEvent = static_cast<const KeyboardEvent&>(event);
    const Handler& handler = keyEvent.isPressed() ? onKeyPressed : onKeyReleased;
    if (handler) handler(keyEvent.getKeyCode(), event);
}

} // namespace engine
