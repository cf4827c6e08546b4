#pragma once

#include "host/desktop/PlayField.h"

#include "engine/core/Vec2.h"

#include <optional>

namespace desktop {

// Where the autopilot steers the bot: the best platform it can still land on, seen from the bot's
// flight. Each candidate is flown in thought (Flight), frame by frame, along the arc the bot will
// follow while the tilt carries it sideways at full speed to its landing spot (or first aside, to
// let an enemy pass, when the straight way is struck): the plan is worth the height of the landing
// plus the height its bounce reaches, plus the orbs and pickups met on the way, plus half the
// height the climb can go on to from there in the next few bounces (ClimbGraph); it is ruled out
// when the bot would touch an enemy (without the horn) or come down on spikes first, and all but
// ruled out when no higher platform can be reached from there (a dead end ends the run as surely
// as a strike), or when it crumbles and the bounce off it, flown in thought from the moment of the
// landing, comes down cleanly on no higher platform. A platform chosen earlier is kept until
// another is clearly better, so the bot does not dither between two; one bounced on again and
// again loses worth with each bounce, so the bot does not stay on a spring below the platforms it
// could climb by. When no plan is clean, the tilt is the one that keeps clear of the enemies
// longest (EnemyDodge).
class Steering {
public:
    struct Plan {
        // The accelerometer's x to hold for the next frame, -1 to 1.
        float tilt = 0.0f;
        // Where the bot's centre should be when it lands, in play-layer points; none when no
        // platform can be reached.
        std::optional<engine::Vec2> landing;
        // The chosen platform's id, null for none.
        const void* platform = nullptr;
    };

    Plan steer(const PlayField& field);
    // Where the fewest platforms lie below: for a bot that can climb no further, so the run ends.
    Plan letGo(const PlayField& field);

    // The bot's box, half width and height, and the part of its bottom that stands on a platform.
    static constexpr float BOT_HALF_WIDTH = 62.0f;
    static constexpr float BOT_HALF_HEIGHT = 74.0f;
    static constexpr float FOOT_HALF_WIDTH = 34.0f;
    // Rising faster than this (physics units) the bot passes up through platforms.
    static constexpr float LANDING_SPEED = 61.0f;

private:
    // Notes a bounce on the platform chosen before it.
    void noteBounce(const PlayField& field);

    const void* target = nullptr;
    // The platform of the last bounces, how many in a row, and the bot's speed a frame before.
    const void* bouncedOn = nullptr;
    int bouncesInARow = 0;
    float lastVelocityY = 0.0f;
};

// The shortest sideways move from one x to another when leaving one edge of the screen brings the
// bot in at the other; `width` is the visible width.
float wrappedDistance(float fromX, float toX, float width);

} // namespace desktop
