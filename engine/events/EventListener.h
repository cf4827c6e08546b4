#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"

#include <string>
#include <utility>

namespace engine {

class Node;

// The base of every listener. A listener is registered once with the EventDispatcher, which
// retains it until it is removed:
//   - with scene-graph priority, bound to a node: it is called only while the node is in the
//     running scene (and not paused), front-most node first, and it is removed with the node's
//     clean-up or destruction;
//   - with fixed priority: negative priorities are served before every scene-graph listener,
//     zero and positive ones after, lower values first, equal values in the order added.
//
// A new kind of listener (for example physics contacts) derives from this class and from Event:
//
//   class ContactEvent : public Event {
//   public:
//       ContactEvent() : Event(Type::PHYSICS_CONTACT, "physics-contact") {}
//       ... the contact, and a field for the listeners' answer ...
//   };
//   class ContactListener : public EventListener {
//   public:
//       ContactListener() : EventListener(Event::Type::PHYSICS_CONTACT, "physics-contact") {}
//       ContactListener* clone() const override;
//   protected:
//       void onEvent(Event& event) override;   // event is a ContactEvent: call the handlers
//   };
//
// and is delivered by EventDispatcher::dispatchEvent(contactEvent), synchronously, in priority
// order; a listener may stop the rest with Event::stopPropagation.
class EventListener : public Ref {
public:
    using ListenerId = std::string;

    Event::Type getType() const { return type; }
    const ListenerId& getListenerId() const { return listenerId; }

    // An unregistered copy with the same handlers and settings, owned by the release pool.
    virtual EventListener* clone() const = 0;

    // True from registration until removal.
    bool isRegistered() const { return registered; }
    // The node of a scene-graph listener, null otherwise (also once the node is gone).
    Node* getSceneGraphNode() const { return node; }
    int getFixedPriority() const { return fixedPriority; }

protected:
    EventListener(Event::Type listenerType, ListenerId id) : type(listenerType), listenerId(std::move(id)) {}

    // Called by the dispatcher with an event of this listener's type and id.
    virtual void onEvent(Event& event) = 0;

private:
    friend class EventDispatcher;

    const Event::Type type;
    const ListenerId listenerId;
    bool registered = false;
    bool paused = false;
    Node* node = nullptr;
    int fixedPriority = 0;
    unsigned long registrationOrder = 0;
};

} // namespace engine
