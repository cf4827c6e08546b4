#pragma once

namespace engine {

class Node;

// Delivers touches, keys, tilt, custom events and physics contacts to listeners.
// Listeners bound to a node are paused while the node is outside the running scene and go with
// the node's clean-up.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeAllEventListeners();
};

} // namespace engine
