#pragma once

#include "host/desktop/PlayField.h"

#include <vector>

namespace desktop {

// How long the bot can keep clear of the enemies on its way up or down: every sideways place it
// could be at is followed frame by frame, the tilt spreading them at full speed either way (round
// the seam too) and the enemies' boxes taking away those they meet. For a bot that no plan takes
// cleanly to a landing, the tilt that stays clear longest is the one to hold.
class EnemyDodge {
public:
    // `margin`: room kept round the enemies, growing by `marginPerSecond` of foresight.
    EnemyDodge(const PlayField& field, float margin, float marginPerSecond);

    // How long, up to `watch` seconds, some place stays clear for a bot whose centre is at
    // (`x`, `y`) `from` seconds from now, rising at `velocity` (the physics world's units).
    float clearFor(float x, float y, float velocity, float from, float watch) const;

    // The tilt, of a few from -1 to 1, that keeps clear longest from the next frame on; of those
    // alike, the one nearest `wanted`.
    float bestTilt(float wanted, float watch) const;

private:
    int cellOf(float x) const;
    float centreOf(int cell) const;

    const PlayField& field;
    std::vector<const FieldObject*> enemies;
    const float margin;
    const float marginPerSecond;
    const int cells;
};

} // namespace desktop
