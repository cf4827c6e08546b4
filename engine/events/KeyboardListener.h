#pragma once

#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"

#include <functional>

namespace engine {

// Key presses and releases, the device's back key among them (KeyCode::BACK).
class KeyboardListener : public EventListener {
public:
    using Handler = std::function<void(KeyCode, Event&)>;

    static KeyboardListener* create();

    KeyboardListener* clone() const override;

    Handler onKeyPressed;
    Handler onKeyReleased;

protected:
    KeyboardListener();

    void onEvent(Event& event) override;
};

} // namespace engine
