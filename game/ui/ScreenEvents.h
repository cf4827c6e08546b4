#pragma once

#include "engine/core/Vec2.h"
#include "engine/events/CustomEventListener.h"

#include <functional>
#include <string>

namespace engine {
class Node;
class TouchListener;
}

// Pieces shared by the screen and dialog bases.

// Whether a touch at the world location lies in the node's content rectangle (edges included).
bool isInsideNode(const engine::Node& node, const engine::Vec2& worldLocation);

// A listener for the game's notifications; the handler gets the notification's name.
engine::CustomEventListener* createNotificationListener(const std::function<void(const std::string&)>& handler);

// The tap rule of screens and of the game-over overlay: a swallowing one-by-one listener that
// claims a touch beginning inside the node while the node is visible and not fully transparent,
// and calls onTap with the end location (world coordinates) when the touch ends inside it again.
engine::TouchListener* createScreenTapListener(engine::Node* node, const std::function<void(const engine::Vec2&)>& onTap);
