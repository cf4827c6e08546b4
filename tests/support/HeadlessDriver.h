#pragma once

#include "engine/core/Vec2.h"
#include "engine/events/KeyCode.h"

namespace testsupport {

// Plays the game headless the way a player would: frames of the fixed 1/60 s clock through the
// director, touches in design points, the back key and tilt. Scene changes asked for by a handler
// take effect at the next frame, so every gesture ends with a frame.
constexpr float FRAME_TIME = 1.0f / 60.0f;

void runFrames(int count);
// Whole frames covering at least `seconds`.
void runSeconds(double seconds);

// A finger down, a frame, the finger up at the same place, a frame.
void tap(const engine::Vec2& location);
inline void tap(float x, float y) { tap(engine::Vec2{x, y}); }

// The parts of a gesture, each followed by a frame. `id` names the finger.
void press(const engine::Vec2& location, int id = 0);
void move(const engine::Vec2& location, int id = 0);
void release(const engine::Vec2& location, int id = 0);

// A key: pressed, a frame, released, a frame.
void pressKey(engine::KeyCode key);
// The device's back key, the same way.
void pressBack();

// An accelerometer reading with the device tilted sideways by `x` g (lying flat otherwise). No
// frame: readings arrive between frames, as often as the host sends them.
void tilt(double x);

} // namespace testsupport
