#pragma once

#include "engine/core/Vec2.h"
#include "engine/events/KeyCode.h"

namespace engine::input {

// Where input enters the engine: the host (and tests) call these on the main thread, between
// frames; each is dispatched at once to the listeners of the running scene. Touch locations are
// in world design points, origin bottom left; the host converts its pixels. A touch id names one
// finger from its beginning to its end or cancellation.
void touchBegan(int id, const Vec2& location);
void touchMoved(int id, const Vec2& location);
void touchEnded(int id, const Vec2& location);
void touchCancelled(int id, const Vec2& location);

void keyPressed(KeyCode key);
void keyReleased(KeyCode key);

// An accelerometer reading in g, stamped with the director's game time.
void acceleration(double x, double y, double z);

} // namespace engine::input
