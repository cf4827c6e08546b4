#pragma once

#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

#include <functional>

namespace engine {

// Touches one at a time. A touch goes to every listener in priority order until one claims it by
// returning true from onTouchBegan; a swallowing claimant hides the touch from the listeners
// behind it, a non-swallowing one lets them claim it too. Moves, the end and a cancellation of a
// touch go only to the listeners that claimed it.
class TouchListener : public EventListener {
public:
    using BeganHandler = std::function<bool(const Touch&, Event&)>;
    using Handler = std::function<void(const Touch&, Event&)>;

    static TouchListener* create();

    TouchListener* clone() const override;

    void setSwallowTouches(bool swallow) { swallowTouches = swallow; }
    bool isSwallowTouches() const { return swallowTouches; }

    // A modal listener makes its node shield what it covers: while the listener is active, no new
    // touch reaches the listeners of nodes drawn behind that node in its tree, whatever their
    // global z-order; the node's own descendants and the nodes drawn after it are served as
    // usual. The listener itself need not claim anything. Off by default; copied by clone.
    void setModal(bool shields) { modal = shields; }
    bool isModal() const { return modal; }

    // Without onTouchBegan the listener never claims a touch.
    BeganHandler onTouchBegan;
    Handler onTouchMoved;
    Handler onTouchEnded;
    Handler onTouchCancelled;

protected:
    TouchListener();

    void onEvent(Event& event) override;

private:
    bool swallowTouches = false;
    bool modal = false;
};

} // namespace engine
