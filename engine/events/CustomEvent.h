#pragma once

#include "engine/events/Event.h"

#include <string>

namespace engine {

// A named event with untyped data, for notifications between parts of the game. The data belongs
// to the sender and is valid only during the dispatch.
class CustomEvent : public Event {
public:
    explicit CustomEvent(const std::string& name, void* data = nullptr) : Event(Type::CUSTOM, name), userData(data) {}

    const std::string& getEventName() const { return getListenerId(); }
    void* getUserData() const { return userData; }

private:
    void* const userData;
};

} // namespace engine
