/*
 * Ties a handler to a custom event name. The name is stored as the listener id, so the
 * dispatcher's lookup by id does the name matching.
 */
#pragma once

#include "engine/events/CustomEvent.h"
#include "engine/events/EventListener.h"

#include <functional>
#include <string>

namespace engine {

// Receives the custom events of one name.
class CustomEventListener : public EventListener {
public:
    using Handler = std::function<void(CustomEvent&)>;

    static CustomEventListener* create(const std::string& eventName, const Handler& handler);

    CustomEventListener* clone() const override;

    const std::string& getEventName() const { return getListenerId(); }

    // Read at each delivery, so a replacement takes effect from the next event.
    Handler onCustomEvent;

protected:
    explicit CustomEventListener(const std::string& eventName);

    void onEvent(Event& event) override;
};

} // namespace engine
