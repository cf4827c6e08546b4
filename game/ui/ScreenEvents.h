#pragma once

#include "engine/core/Vec2.h"
#include "engine/events/CustomEventListener.h"

#include <functional>
#include <string>

namespace engine {
class Node;
}

// Pieces shared by the screen and dialog bases.

// Whether a touch at the world location lies in the node's content rectangle (edges included).
bool isInsideNode(const engine::Node& node, const engine::Vec2& worldLocation);

// A listener for the game's notifications; the handler gets the notification's name.
engine::CustomEventListener* createNotificationListener(const std::function<void(const std::string&)>& handler);
