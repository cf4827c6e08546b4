#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Vec2.h"
#include "engine/events/CustomEventListener.h"
#include "engine/events/EventListener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchListener.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// Delivers touches, keys, tilt, custom events and physics contacts to listeners (see
// EventListener for the two kinds of priority).
//
// Scene-graph listeners are served front-most node first: the reverse of drawing order, where a
// node with a higher global z-order is in front of every node with a lower one, and otherwise a
// parent's children are drawn by local z-order then by arrival, those with a negative z-order
// behind the parent. Several listeners of one node are served in the order they were added.
// Visibility is not tested: a handler that cares checks its node. A modal touch listener (see
// TouchListener::setModal) keeps new touches from every node its own node covers, so a dialog's
// screen stays inert under it even where a node of the screen is lifted by its global z-order.
//
// Dispatch is synchronous and may nest. Every call may add or remove listeners: a listener added
// during a dispatch does not see the event being dispatched, a removed one is not called again.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    // --- Registration (a listener is registered once; null arguments are ignored) ------------------
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // A fixed-priority (1) listener for the custom events of one name, returned for removal.
    CustomEventListener* addCustomEventListener(const std::string& eventName, const CustomEventListener::Handler& handler);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeAllEventListeners();

    // A node leaving the running scene pauses its listeners, entering resumes them.
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    // --- Dispatch -----------------------------------------------------------------------------------
    void dispatchEvent(Event& event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // One phase of the touch `id`, location in world design points. A touch beginning again before
    // it ended cancels the first one; moves and ends of a touch nobody claimed are ignored.
    void dispatchTouch(TouchEvent::Phase phase, int id, const Vec2& location);

private:
    struct ActiveTouch {
        Touch touch;
        std::vector<RefPtr<TouchListener>> claimants;
    };
    using ListenerList = std::vector<RefPtr<EventListener>>;

    void addEventListener(EventListener* listener, Node* node, int priority);
    void unregister(EventListener* listener);
    template <typename Apply>
    void forEachListenerOfTarget(Node* target, bool recursive, const Apply& apply);

    static bool isActive(const EventListener& listener);
    // The active listeners for an event, in the order they are served.
    ListenerList listenersInOrder(const Event& event) const;
    // Removes the touch listeners whose nodes a modal listener's node covers.
    static void dropShielded(std::vector<EventListener*>& touchListeners,
                             const std::unordered_map<const Node*, std::size_t>& drawn);
    static void deliver(EventListener& listener, Event& event);

    void beginTouch(int id, const Vec2& location);
    void continueTouch(TouchEvent::Phase phase, int id, const Vec2& location);

    std::unordered_map<std::string, ListenerList> listenersById;
    std::unordered_map<const Node*, std::vector<EventListener*>> listenersByNode;
    unsigned long nextRegistrationOrder = 0;
    std::map<int, std::shared_ptr<ActiveTouch>> activeTouches;
};

} // namespace engine
