/*
 * Turns raw input calls into dispatches on the director's event dispatcher. Touches are handed
 * over as a phase, an id and a location, while keys and accelerometer readings become event
 * objects on the stack, which live only until dispatchEvent returns.
 */
#include "engine/events/InputFeed.h"

#include "engine/events/AccelerationEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyboardEvent.h"
#include "engine/platform/Director.h"

namespace engine::input {
namespace {

// Looked up at each call, so nothing here holds a reference to the dispatcher between inputs.
EventDispatcher& dispatcher() { return Director::getInstance().getEventDispatcher(); }

} // namespace

void touchBegan(int id, const Vec2& location) { dispatcher().dispatchTouch(TouchEvent::Phase::BEGAN, id, location); }
void touchMoved(int id, const Vec2& location) { dispatcher().dispatchTouch(TouchEvent::Phase::MOVED, id, location); }
void touchEnded(int id, const Vec2& location) { dispatcher().dispatchTouch(TouchEvent::Phase::ENDED, id, location); }
void touchCancelled(int id, const Vec2& location) { dispatcher().dispatchTouch(TouchEvent::Phase::CANCELLED, id, location); }

void keyPressed(KeyCode key)
{
    KeyboardEvent event(key, true);
    dispatcher().dispatchEvent(event);
}

void keyReleased(KeyCode key)
{
    KeyboardEvent event(key, false);
    dispatcher().dispatchEvent(event);
}

void acceleration(double x, double y, double z)
{
    AccelerationEvent event(Acceleration{x, y, z, Director::getInstance().getGameTime()});
    dispatcher().dispatchEvent(event);
}

} // namespace engine::input
