#include "game/ui/ScreenEvents.h"

#include "game/app/Notifications.h"

#include "engine/core/Rect.h"
#include "engine/scene/Node.h"

bool isInsideNode(const engine::Node& node, const engine::Vec2& worldLocation)
{
    const engine::Rect content{{0.0f, 0.0f}, node.getContentSize()};
    return content.containsPoint(node.convertToNodeSpace(worldLocation));
}

engine::CustomEventListener* createNotificationListener(const std::function<void(const std::string&)>& handler)
{
    return engine::CustomEventListener::create(NOTIFICATION_EVENT, [handler](engine::CustomEvent& event) {
        const char* const name = static_cast<const char*>(event.getUserData());
        handler(name != nullptr ? name : "");
    });
}
