/*
 * Drives the game without a window by feeding input to the engine and running director frames of
 * fixed length. Touch and key helpers run a frame after each event, so a tap or a key press takes
 * two frames.
 */
#include "tests/support/HeadlessDriver.h"

#include "engine/events/InputFeed.h"
#include "engine/platform/Director.h"

#include <cmath>

namespace testsupport {

void runFrames(int count)
{
    engine::Director& director = engine::Director::getInstance();
    for (int i = 0; i < count; ++i) director.runFrame(FRAME_TIME);
}

// A part of a frame counts as a whole one: 0.51 s is 30.6 frames and runs 31.
void runSeconds(double seconds)
{
    // The small allowance keeps 0.5 s at 30 frames despite the rounding of 1/60.
    runFrames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-6)));
}

void tap(const engine::Vec2& location)
{
    press(location);
    release(location);
}

void press(const engine::Vec2& location, int id)
{
    engine::input::touchBegan(id, location);
    runFrames(1);
}

void move(const engine::Vec2& location, int id)
{
    engine::input::touchMoved(id, location);
    runFrames(1);
}

void release(const engine::Vec2& location, int id)
{
    engine::input::touchEnded(id, location);
    runFrames(1);
}

void pressKey(engine::KeyCode key)
{
    engine::input::keyPressed(key);
    runFrames(1);
    engine::input::keyReleased(key);
    runFrames(1);
}

void pressBack()
{
    pressKey(engine::KeyCode::BACK);
}

// Runs no frame itself, so the caller has to run some for the game to act on it.
void tilt(double x)
{
    engine::input::acceleration(x, 0.0, -1.0);
}

} // namespace testsupport
