/*
 * Wraps engine events in plain callbacks for taps and named notifications. The listeners are
 * returned unregistered, so the caller must add them to the event dispatcher.
 */
#include "game/ui/ScreenEvents.h"

#include "game/app/Notifications.h"

#include "engine/core/Rect.h"
#include "engine/events/TouchListener.h"
#include "engine/scene/Node.h"

bool isInsideNode(const engine::Node& node, const engine::Vec2& worldLocation)
{
    const engine::Rect content{{0.0f, 0.0f}, node.getContentSize()};
    // Converting the point into node space accounts for the node's position, scale and rotation,
    // so a plain rectangle at the origin is enough.
    return content.containsPoint(node.convertToNodeSpace(worldLocation));
}

engine::CustomEventListener* createNotificationListener(const std::function<void(const std::string&)>& handler)
{
    return engine::CustomEventListener::create(NOTIFICATION_EVENT, [handler](engine::CustomEvent& event) {
        const char* const name = static_cast<const char*>(event.getUserData());
        // A missing name reaches the handler as an empty string.
        handler(name != nullptr ? name : "");
    });
}

engine::TouchListener* createScreenTapListener(engine::Node* node, const std::function<void(const engine::Vec2&)>& onTap)
{
    engine::TouchListener* const listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    // Visibility and opacity are checked only at the start of a touch. The node is not owned and
    // must outlive the listener.
    listener->onTouchBegan = [node](const engine::Touch& touch, engine::Event&) {
        return isInsideNode(*node, touch.getLocation()) && node->isVisible() && node->getOpacity() != 0;
    };
    listener->onTouchEnded = [node, onTap](const engine::Touch& touch, engine::Event&) {
        if (isInsideNode(*node, touch.getLocation())) onTap(touch.getLocation());
    };
    return listener;
}
