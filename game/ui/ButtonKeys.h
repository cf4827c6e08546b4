#pragma once

#include "engine/core/Vec2.h"
#include "engine/events/KeyCode.h"
#include "engine/events/KeyboardListener.h"

#include <functional>

namespace engine {
class Node;
}

// Buttons pressed from a keyboard: Return and Space press the main button of the front-most
// screen, overlay or dialog (play, launch, resume, play again, a dialog's main action), P the
// pause button of a run.
//
// Every layer with buttons adds one listener on itself. The listener offers each pressed key to
// the layer, front-most layer first; a layer that takes the key (it pressed a button through the
// same call a tap makes, or, modal, holds the key back as it holds back taps) ends it there.

bool isMainButtonKey(engine::KeyCode key);
bool isButtonKey(engine::KeyCode key);

// `takeKey` answers whether the layer took the key.
engine::KeyboardListener* createButtonKeyListener(const std::function<bool(engine::KeyCode)>& takeKey);

// The usual layer: a key presses the button `buttonForKey` names (null for none) through `press`
// when a tap could press it. A modal layer takes every key for buttons, as it takes every tap; any
// other takes only the keys it has a button for.
engine::KeyboardListener* createButtonKeyListener(const std::function<engine::Node*(engine::KeyCode)>& buttonForKey,
                                                 const std::function<void(engine::Node*)>& press, bool modal);

// Whether a tap would press the button now: it is visible and not fully transparent.
bool isPressable(const engine::Node& button);

// The centre of the button in world coordinates: where a key presses it.
engine::Vec2 getPressPoint(const engine::Node& button);
