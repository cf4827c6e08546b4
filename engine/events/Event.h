#pragma once

#include <string>
#include <utility>

namespace engine {

class Node;

// Something delivered by the EventDispatcher: a touch phase, a key, a tilt reading, a custom
// notification or a physics contact. Events live on the stack of whoever dispatches them.
//
// The type says which kind of listener may receive the event; the listener id says which list of
// listeners the dispatcher walks (built-in kinds have one fixed id each, custom events use their
// name). A listener receives an event only when both its type and its id match.
class Event {
public:
    enum class Type { TOUCH, KEYBOARD, ACCELERATION, CUSTOM, PHYSICS_CONTACT };

    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    virtual ~Event() = default;

    Type getType() const { return type; }
    const std::string& getListenerId() const { return listenerId; }

    // Listeners after the current one do not see this event.
    void stopPropagation() { stopped = true; }
    bool isStopped() const { return stopped; }

    // The node of the listener being called (null for fixed-priority listeners). Dialogs that
    // register one copy of a listener per button find the tapped button here.
    Node* getCurrentTarget() const { return currentTarget; }

protected:
    Event(Type eventType, std::string id) : type(eventType), listenerId(std::move(id)) {}

private:
    friend class EventDispatcher;

    const Type type;
    const std::string listenerId;
    bool stopped = false;
    Node* currentTarget = nullptr;
};

} // namespace engine
