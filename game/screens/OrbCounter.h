#pragma once

#include "engine/core/Vec2.h"

namespace engine {
class Node;
}

// The shop's orb icon with its count. The dialogs that hand out orbs lift it above their frame
// while they are open, so the player sees the count change, and put it back when they go.
// Screens without one are left alone.
constexpr int ORB_COUNTER_TAG = 1000;

// The orb counter anywhere under the screen that holds the dialogs' colour layer, or null.
engine::Node* findScreenOrbCounter(const engine::Node* colourLayer);

// Where the counter stands, as fractions of its parent's size.
engine::Vec2 getOrbCounterPlace(const engine::Node& counter);
void putOrbCounterBack(engine::Node& counter, const engine::Vec2& place);

// Centres the counter just above the top edge of the dialog frame, right of its middle.
void liftOrbCounterAboveFrame(engine::Node& counter, const engine::Node& frame, float frameHeight);
