#pragma once

#include "host/desktop/BotArc.h"
#include "host/desktop/PlayField.h"

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

#include <vector>

namespace desktop {

class SidewaysPath;

// A landing the steering weighs: the platform, where the bot comes down on it, where the tilt
// heads first, and what the landing is worth. A clean one meets no enemy, spikes or platform on the
// way and lands where it aims.
struct Route {
    const FieldObject* platform = nullptr;
    float value = 0.0f;
    float goalX = 0.0f;
    float landingX = 0.0f;
    float landingY = 0.0f;
    bool clean = true;
};

// The bot's flight from a launch down to one platform, flown in thought frame by frame along each
// sideways path worth trying, with everything on the field moving along its own path meanwhile.
class Flight {
public:
    // The bot's bottom must rise this far above a platform's top before it can come down on it.
    static constexpr float CLEARANCE = 12.0f;
    // The ground that ends a run lies this far below the bottom of the screen.
    static constexpr float GROUND_BELOW_SCREEN = 148.0f;
    // Room kept around enemies, growing with how far ahead their path is guessed.
    static constexpr float ENEMY_MARGIN = 20.0f;
    static constexpr float ENEMY_MARGIN_PER_SECOND = 25.0f;
    // Ways round: lanes this far apart across the screen.
    static constexpr float LANE_SPACING = 80.0f;

    // Where a flight sets off: the bot's centre and upward speed, `after` seconds from now, with
    // the bottom of the screen where it will be then.
    struct Launch {
        engine::Vec2 bot;
        float velocityY = 0.0f;
        float after = 0.0f;
        float screenBottom = 0.0f;
    };
    // The flight the bot is in.
    static Launch now(const PlayField& field) { return {field.bot, field.botVelocityY, 0.0f, field.screenBottom}; }

    // `nearby`: the things the flight may meet.
    Flight(const PlayField& field, const std::vector<const FieldObject*>& nearby, const Launch& from);

    // Where on a platform the bot comes down: the spot nearest it that keeps clear of the sides, or
    // with its feet just over one side (for a platform another one partly covers).
    enum class Spot { NEAREST, LEFT_SIDE, RIGHT_SIDE };

    // The landing on `platform` before it is flown, and when it comes; false when the flight cannot
    // come down on it at all.
    bool reach(const FieldObject& platform, Spot spot, Route& plan, float& landingTime) const;
    // The plan flown straight to its landing spot.
    Route flyDirect(const Route& plan, float landingTime) const;
    // The best of the paths that first wait in a lane, into `best` when some is better than it.
    void flyAround(const Route& plan, float landingTime, Route& best) const;
    // The bounce off a landing `landingTime` seconds into this flight.
    Launch bounceOff(const Route& landing, float landingTime) const;

private:
    // Where the bottom of the screen is once the camera has followed the bot to its apex.
    float screenBottomAtApex() const;
    float nearestLandingSpot(const engine::Rect& box) const;
    Route fly(Route plan, float landingTime, const SidewaysPath& path) const;
    bool flyAlong(Route& plan, float landingTime, const SidewaysPath& path) const;
    bool feetLandOn(const FieldObject& platform, float t, float x) const;
    engine::Rect enemyBox(const FieldObject& enemy, float t) const;
    bool struckAfterBounce(const Route& plan, float landingTime) const;
    bool enemyOverBounce(const Route& plan, float landingTime) const;
    bool fliesOnCleanly(const Route& landing, float landingTime) const;

    const PlayField& field;
    const std::vector<const FieldObject*>& objects;
    const Launch launch;
    const Arc arc;
    const bool enemiesStrike;
};

} // namespace desktop
