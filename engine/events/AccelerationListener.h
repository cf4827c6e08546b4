#pragma once

#include "engine/events/Acceleration.h"
#include "engine/events/EventListener.h"

#include <functional>

namespace engine {

// Accelerometer readings, as often as the device (or the host's tilt keys) delivers them.
class AccelerationListener : public EventListener {
public:
    using Handler = std::function<void(const Acceleration&, Event&)>;

    static AccelerationListener* create(const Handler& handler);

    AccelerationListener* clone() const override;

    Handler onAcceleration;

protected:
    AccelerationListener();

    void onEvent(Event& event) override;
};

} // namespace engine
