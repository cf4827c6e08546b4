#pragma once

#include "engine/events/Event.h"
#include "engine/events/Touch.h"

namespace engine {

// One phase of one touch.
class TouchEvent : public Event {
public:
    static constexpr const char* LISTENER_ID = "touch-one-by-one";
    enum class Phase { BEGAN, MOVED, ENDED, CANCELLED };

    Phase getPhase() const { return phase; }
    const Touch& getTouch() const { return touch; }

private:
    // Touch events are made by the dispatcher alone, which tracks which listeners claimed a touch.
    friend class EventDispatcher;
    friend class TouchListener;
    TouchEvent(Phase touchPhase, const Touch& touchValue)
        : Event(Type::TOUCH, LISTENER_ID), phase(touchPhase), touch(touchValue)
    {
    }

    const Phase phase;
    const Touch& touch;
    // Set by a listener that claims the touch in the began phase.
    bool claimed = false;
};

} // namespace engine
