/*
 * Keeps the listener tables and runs every delivery. Registration files a listener under its id,
 * and under its node if it has one. A dispatch takes an ordered, retained snapshot from
 * listenersInOrder, then rechecks isActive before each call, so handlers may add or remove
 * listeners freely. Touches add a second stage: beginTouch records which listeners claimed the
 * touch, and continueTouch sends later phases to those claimants alone.
 */
#include "engine/events/EventDispatcher.h"

#include "engine/events/DrawingOrder.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <utility>

namespace engine {

EventDispatcher::~EventDispatcher()
{
    // Listeners may outlive the dispatcher, so their registered flag and node pointer are cleared
    // here.
    removeAllEventListeners();
}

// --- Registration ------------------------------------------------------------------------------

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    // Without this test a null node would register the listener with fixed priority 0.
    if (node == nullptr) return;
    addEventListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority)
{
    addEventListener(listener, nullptr, priority);
}

CustomEventListener* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const CustomEventListener::Handler& handler)
{
    CustomEventListener* const listener = CustomEventListener::create(eventName, handler);
    // Priority 1 puts it after every scene-graph listener, and after fixed listeners at 0.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::addEventListener(EventListener* listener, Node* node, int priority)
{
    // Adding a registered listener again changes nothing: it keeps its first node and priority
    // until it is removed.
    if (listener == nullptr || listener->registered) return;
    listener->registered = true;
    listener->paused = false;
    listener->node = node;
    listener->fixedPriority = priority;
    listener->registrationOrder = ++nextRegistrationOrder;
    // This entry is the one that retains the listener; the list by node holds plain pointers, so
    // unregister has to clear both.
    listenersById[listener->listenerId].emplace_back(listener);
    if (node) listenersByNode[node].push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (listener == nullptr || !listener->registered) return;
    unregister(listener);
}

void EventDispatcher::unregister(EventListener* listener)
{
    // Held until the tables are consistent: the last release may run handlers' destructors, which
    // may come back here.
    RefPtr<EventListener> keep;
    // Cleared first, so that a dispatch already holding this listener in its snapshot skips it.
    listener->registered = false;
    if (Node* const node = std::exchange(listener->node, nullptr)) {
        const auto byNode = listenersByNode.find(node);
        if (byNode != listenersByNode.end()) {
            auto& list = byNode->second;
            list.erase(std::remove(list.begin(), list.end(), listener), list.end());
            if (list.empty()) listenersByNode.erase(byNode);
        }
    }
    const auto byId = listenersById.find(listener->listenerId);
    if (byId != listenersById.end()) {
        ListenerList& list = byId->second;
        const auto found = std::find_if(list.begin(), list.end(), [listener](const auto& entry) { return entry.get() == listener; });
        if (found != list.end()) {
            keep = std::move(*found);
            list.erase(found);
        }
        if (list.empty()) listenersById.erase(byId);
    }
}

// Calls apply on each listener of the target, then on those of its descendants if recursive. Both
// levels work on retained copies, because apply may unregister listeners and so change the tables,
// or release objects whose destructors call back.
template <typename Apply>
void EventDispatcher::forEachListenerOfTarget(Node* target, bool recursive, const Apply& apply)
{
    if (target == nullptr) return;
    const auto found = listenersByNode.find(target);
    if (found != listenersByNode.end()) {
        const ListenerList listeners(found->second.begin(), found->second.end());
        for (const auto& listener : listeners) {
            // An earlier apply may have removed this listener or led to its registration on
            // another node.
            if (listener->registered && listener->node == target) apply(*listener);
        }
    }
    if (!recursive) return;
    const std::vector<RefPtr<Node>> children(target->getChildren().begin(), target->getChildren().end());
    for (const auto& child : children) forEachListenerOfTarget(child.get(), true, apply);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive)
{
    forEachListenerOfTarget(target, recursive, [this](EventListener& listener) { unregister(&listener); });
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive)
{
    // A flag, not a count: one resume undoes any number of pauses.
    forEachListenerOfTarget(target, recursive, [](EventListener& listener) { listener.paused = true; });
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive)
{
    forEachListenerOfTarget(target, recursive, [](EventListener& listener) { listener.paused = false; });
}

void EventDispatcher::removeAllEventListeners()
{
    // The tables are moved into locals and emptied before anything is released. The references go
    // at the end of the function, when every listener is already marked unregistered, so a
    // destructor that calls back finds consistent state. Touches in progress are forgotten without
    // a CANCELLED phase.
    auto byId = std::exchange(listenersById, {});
    listenersByNode.clear();
    auto touches = std::exchange(activeTouches, {});
    for (auto& entry : byId) {
        for (const auto& listener : entry.second) {
            listener->registered = false;
            listener->node = nullptr;
        }
    }
}

// --- Dispatch ----------------------------------------------------------------------------------

namespace {

// A node counts as inside itself.
bool isInside(const Node& node, const Node& ancestor)
{
    for (const Node* step = &node; step != nullptr; step = step->getParent()) {
        if (step == &ancestor) return true;
    }
    return false;
}

} // namespace

bool EventDispatcher::isActive(const EventListener& listener)
{
    // Tested when the snapshot is built and again before each delivery, since a handler may pause
    // or remove a listener, or take its node out of the running scene, in between.
    return listener.registered && !listener.paused && (listener.node == nullptr || listener.node->isRunning());
}

// Splits the matching listeners into three groups, sorts each and joins them: negative fixed
// priorities, scene graph, then the other fixed ones. The result retains its listeners, so they
// outlive removal during the dispatch.
EventDispatcher::ListenerList EventDispatcher::listenersInOrder(const Event& event) const
{
    const auto found = listenersById.find(event.getListenerId());
    if (found == listenersById.end()) return {};

    std::vector<EventListener*> fixedBefore;
    std::vector<EventListener*> sceneGraph;
    std::vector<EventListener*> fixedAfter;
    for (const auto& listener : found->second) {
        // The id alone is not enough: a custom event may bear the same name as a built-in id.
        if (listener->type != event.getType() || !isActive(*listener)) continue;
        if (listener->node) {
            sceneGraph.push_back(listener.get());
        } else {
            (listener->fixedPriority < 0 ? fixedBefore : fixedAfter).push_back(listener.get());
        }
    }

    const auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority != b->fixedPriority ? a->fixedPriority < b->fixedPriority
                                                    : a->registrationOrder < b->registrationOrder;
    };
    std::sort(fixedBefore.begin(), fixedBefore.end(), byPriority);
    std::sort(fixedAfter.begin(), fixedAfter.end(), byPriority);
    // A single listener needs no sorting and cannot be shielded by another, so the walk over the
    // whole tree is skipped.
    if (sceneGraph.size() > 1) {
        std::vector<const Node*> nodes;
        nodes.reserve(sceneGraph.size());
        for (const EventListener* listener : sceneGraph) nodes.push_back(listener->node);
        const auto drawn = drawingOrderOf(nodes);
        // Only touch events may go in here, because dropShielded casts every listener to
        // TouchListener.
        if (event.getType() == Event::Type::TOUCH) dropShielded(sceneGraph, drawn);
        std::sort(sceneGraph.begin(), sceneGraph.end(), [&drawn](const EventListener* a, const EventListener* b) {
            const float zA = a->node->getGlobalZOrder();
            const float zB = b->node->getGlobalZOrder();
            // Higher global z-order goes first, then the node drawn later. A node at global 1 and
            // position 2 precedes one at global 0 and position 5; with equal global values,
            // position 5 goes first.
            if (zA != zB) return zA > zB;
            const std::size_t drawnA = drawn.at(a->node);
            const std::size_t drawnB = drawn.at(b->node);
            if (drawnA != drawnB) return drawnA > drawnB;
            return a->registrationOrder < b->registrationOrder;
        });
    }

    ListenerList ordered;
    ordered.reserve(fixedBefore.size() + sceneGraph.size() + fixedAfter.size());
    for (const auto* group : {&fixedBefore, &sceneGraph, &fixedAfter}) {
        for (EventListener* listener : *group) ordered.emplace_back(listener);
    }
    return ordered;
}

// Drops each listener whose node is drawn before a modal node and lies outside that node's
// subtree. With a modal dialog at position 4, a screen button at 2 is dropped, while the dialog's
// own child at 3, drawn behind it by a negative z-order, stays. Global z-order plays no part. A
// modal listener can itself be dropped by a modal node drawn later.
void EventDispatcher::dropShielded(std::vector<EventListener*>& touchListeners,
                                   const std::unordered_map<const Node*, std::size_t>& drawn)
{
    std::vector<const Node*> shields;
    for (const EventListener* listener : touchListeners) {
        // The list holds active listeners only, so a paused modal listener shields nothing.
        if (static_cast<const TouchListener*>(listener)->isModal()) shields.push_back(listener->node);
    }
    if (shields.empty()) return;
    const auto covered = [&drawn, &shields](const EventListener* listener) {
        const Node* const node = listener->node;
        return std::any_of(shields.begin(), shields.end(), [&drawn, node](const Node* shield) {
            return drawn.at(node) < drawn.at(shield) && !isInside(*node, *shield);
        });
    };
    touchListeners.erase(std::remove_if(touchListeners.begin(), touchListeners.end(), covered), touchListeners.end());
}

void EventDispatcher::deliver(EventListener& listener, Event& event)
{
    // Restored afterwards, so a handler that dispatches the same event again still finds its own
    // target when that returns.
    Node* const outerTarget = event.currentTarget;
    event.currentTarget = listener.node;
    listener.onEvent(event);
    event.currentTarget = outerTarget;
}

void EventDispatcher::dispatchEvent(Event& event)
{
    for (const auto& listener : listenersInOrder(event)) {
        // Tested before each call, so an event that is already stopped on entry reaches nobody.
        if (event.isStopped()) break;
        if (isActive(*listener)) deliver(*listener, event);
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData)
{
    CustomEvent event(eventName, userData);
    dispatchEvent(event);
}

void EventDispatcher::dispatchTouch(TouchEvent::Phase phase, int id, const Vec2& location)
{
    if (phase == TouchEvent::Phase::BEGAN) {
        beginTouch(id, location);
    } else {
        continueTouch(phase, id, location);
    }
}

void EventDispatcher::beginTouch(int id, const Vec2& location)
{
    // The old claimants receive CANCELLED, at the new location, before the new touch is offered to
    // anyone; that call also erases the old record.
    if (activeTouches.count(id) != 0) continueTouch(TouchEvent::Phase::CANCELLED, id, location);

    const auto record = std::make_shared<ActiveTouch>(ActiveTouch{Touch(id, location), {}});
    TouchEvent event(TouchEvent::Phase::BEGAN, record->touch);
    for (const auto& listener : listenersInOrder(event)) {
        if (event.isStopped()) break;
        if (!isActive(*listener)) continue;
        // Reset for each listener, or one listener's claim would be credited to the next.
        event.claimed = false;
        deliver(*listener, event);
        if (!event.claimed) continue;
        auto* const touchListener = static_cast<TouchListener*>(listener.get());
        record->claimants.emplace_back(touchListener);
        // A claim without swallowing lets listeners further back claim the touch too, so a touch
        // can have several claimants.
        if (touchListener->isSwallowTouches()) break;
    }
    // Stored only once the offers are over, and only if somebody claimed; otherwise later phases
    // find no record and are ignored.
    if (!record->claimants.empty()) activeTouches[id] = record;
}

void EventDispatcher::continueTouch(TouchEvent::Phase phase, int id, const Vec2& location)
{
    const auto found = activeTouches.find(id);
    if (found == activeTouches.end()) return;
    // Shared ownership keeps the record alive through the erase below and through nested calls
    // that drop it from the map.
    const std::shared_ptr<ActiveTouch> record = found->second;
    // Any phase but MOVED finishes the touch. Erasing before delivery lets a handler begin a touch
    // with the same id without cancelling this one.
    if (phase != TouchEvent::Phase::MOVED) activeTouches.erase(found);

    record->touch.moveTo(location);
    TouchEvent event(phase, record->touch);
    const std::vector<RefPtr<TouchListener>> claimants = record->claimants;
    for (const auto& listener : claimants) {
        if (event.isStopped()) break;
        // An inactive claimant misses this phase but stays in the record, so it gets later ones if
        // it is resumed in time.
        if (isActive(*listener)) deliver(*listener, event);
    }
}

} // namespace engine
