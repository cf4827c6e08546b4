#pragma once

#include "host/desktop/PlayField.h"

#include "engine/core/Rect.h"

namespace desktop {

// Where an enemy will be some seconds from now, as a player who knows the kinds of flight would
// guess it from what it did over the last frame: a swinging flyer turns at the edges, a bobbing
// one keeps to the heights it has been seen at, a curving one bends away as it goes, and one
// crossing the screen comes back at the side it set off from. `width`: the visible width.
class EnemyPath {
public:
    // An enemy standing still beyond a side of the screen waits there to cross it, and may set off
    // at any moment as fast as the fastest cross (points per second).
    static constexpr float WAITING_SPEED = 250.0f;
    // Things are followed this many seconds ahead along their motion, no further.
    static constexpr float LONGEST_FORESIGHT = 2.5f;

    EnemyPath(const FieldObject& enemy, float width);

    // The box the enemy may fill `t` seconds from now (the span it may be anywhere in when its
    // path is not known exactly).
    engine::Rect boxAt(float t) const;

    // Standing still beyond a side of the screen, to set off at a moment not known.
    bool isWaiting() const;

private:
    engine::Rect crossing(float t) const;
    engine::Rect swinging(float t) const;
    engine::Rect bobbing(float t) const;
    engine::Rect curving(float t) const;
    // Past the far side a crossing enemy starts again from the near one, at once or after a wait.
    engine::Rect backAtTheStart(engine::Rect box, float startY) const;

    const FieldObject& enemy;
    const float width;
};

} // namespace desktop
