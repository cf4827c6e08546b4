#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// One finger on the screen, from the moment it touches until it is lifted. Locations are in design
// points of the world (the running scene), origin bottom left.
class Touch {
public:
    Touch(int touchId, const Vec2& location) : id(touchId), current(location), previous(location), start(location) {}

    int getId() const { return id; }
    const Vec2& getLocation() const { return current; }
    const Vec2& getPreviousLocation() const { return previous; }
    const Vec2& getStartLocation() const { return start; }
    Vec2 getDelta() const { return current - previous; }

    void moveTo(const Vec2& location)
    {
        previous = current;
        current = location;
    }

private:
    int id;
    Vec2 current;
    Vec2 previous;
    Vec2 start;
};

} // namespace engine
