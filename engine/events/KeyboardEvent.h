/*
 * Carries one key change to the keyboard listeners; a single class serves both directions, told
 * apart by the pressed flag, and both fields are fixed at construction.
 */
#pragma once

#include "engine/events/Event.h"
#include "engine/events/KeyCode.h"

namespace engine {

// A key went down or came up.
class KeyboardEvent : public Event {
public:
    static constexpr const char* LISTENER_ID = "keyboard";

    KeyboardEvent(KeyCode key, bool isPressed) : Event(Type::KEYBOARD, LISTENER_ID), keyCode(key), pressed(isPressed) {}

    KeyCode getKeyCode() const { return keyCode; }
    bool isPressed() const { return pressed; }

private:
    const KeyCode keyCode;
    const bool pressed;
};

} // namespace engine
