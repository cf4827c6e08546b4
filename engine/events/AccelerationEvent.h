/*
 * Carries its own copy of one reading through the dispatcher to the acceleration listeners.
 */
#pragma once

#include "engine/events/Acceleration.h"
#include "engine/events/Event.h"

namespace engine {

// A new accelerometer reading.
class AccelerationEvent : public Event {
public:
    // AccelerationListener registers under this same constant; a different id would put it in a
    // list the dispatcher does not walk.
    static constexpr const char* LISTENER_ID = "acceleration";

    explicit AccelerationEvent(const Acceleration& reading) : Event(Type::ACCELERATION, LISTENER_ID), acceleration(reading) {}

    const Acceleration& getAcceleration() const { return acceleration; }

private:
    const Acceleration acceleration;
};

} // namespace engine
