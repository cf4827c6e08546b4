/*
 * Registers a listener with the engine's dispatcher on construction, appends the text each
 * notification event carries to a list, passes it to an optional callback, and unregisters on
 * destruction.
 */
#pragma once

#include "game/app/Notifications.h"

#include "engine/events/CustomEventListener.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Director.h"

#include <functional>
#include <string>
#include <vector>

// Listens to the game's notifications for the life of a test and keeps their names in order.
class NotificationRecorder {
public:
    explicit NotificationRecorder(std::function<void(const std::string&)> onName = nullptr)
    {
        listener = dispatcher().addCustomEventListener(NOTIFICATION_EVENT, [this, onName](engine::CustomEvent& event) {
            // The user data is read as a C string, so senders of this event must pass a
            // null-terminated name.
            const std::string name = static_cast<const char*>(event.getUserData());
            // Stored before the callback runs, which therefore finds the name already in the list.
            names.push_back(name);
            if (onName) onName(name);
        });
    }
    ~NotificationRecorder() { dispatcher().removeEventListener(listener); }
    // The listener holds this object's address, so a copy would record nothing and remove the same
    // listener again.
    NotificationRecorder(const NotificationRecorder&) = delete;
    NotificationRecorder& operator=(const NotificationRecorder&) = delete;

    std::vector<std::string> names;

private:
    static engine::EventDispatcher& dispatcher() { return engine::Director::getInstance().getEventDispatcher(); }

    engine::CustomEventListener* listener;
};
