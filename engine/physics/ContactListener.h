#pragma once

#include "engine/events/EventListener.h"
#include "engine/physics/PhysicsContact.h"

#include <functional>

namespace engine {

// Hears the contacts that begin in the running scene's physics world. The handler's answer
// decides whether the pair gets a collision response (it gets one only when its bitmasks allow it
// and every handler called answers true).
class ContactListener : public EventListener {
public:
    using BeginHandler = std::function<bool(PhysicsContact& contact)>;

    static ContactListener* create();

    ContactListener* clone() const override;

    BeginHandler onContactBegin;

protected:
    ContactListener();

    void onEvent(Event& event) override;
};

} // namespace engine
