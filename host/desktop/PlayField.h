#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

#include <vector>

namespace desktop {

// One thing on screen during a run, as a player sees it. Positions are in the play layer's
// points (the layer that scrolls with the climb), origin bottom left.
struct FieldObject {
    enum class Kind { PLATFORM, ENEMY, ORB, POWER_UP };

    Kind kind = Kind::PLATFORM;
    engine::Rect box;
    // Points per real second, as it moved over the last frame.
    engine::Vec2 velocity;
    // Platforms: their type code (Platform::TYPE) and the upward speed a bounce gives.
    int platformType = 0;
    float hitVelocity = 0.0f;
    // Moving platforms: whether it swings between the edges of the screen (else it passes across).
    bool swings = false;
    // Enemies: their kind of flight (Enemy::TYPE), and the lowest and highest their centre has
    // been seen at.
    int motion = -1;
    float lowestSeenY = 0.0f;
    float highestSeenY = 0.0f;
    // Enemies flying up and down: seen turning at both ends, so the heights seen are the ends.
    bool wholeBobSeen = false;
    // Pickups: the power they grant (PowerUp::TYPE).
    int powerUpType = 0;
    // The node, so that a chosen platform can be followed from frame to frame; never dereferenced.
    const void* id = nullptr;

    bool isPickup() const { return kind == Kind::ORB || kind == Kind::POWER_UP; }
};

// What is on screen during a run, and the rules of motion the climb follows.
struct PlayField {
    // The visible area.
    float width = 0.0f;
    float height = 0.0f;
    // The play-layer height of the bottom edge of the screen.
    float screenBottom = 0.0f;
    // The bot's centre, and its vertical speed in the physics world's units.
    engine::Vec2 bot;
    float botVelocityY = 0.0f;
    // The physics world's downward acceleration (positive) and how many of its seconds pass in a
    // real second.
    float gravity = 0.0f;
    float physicsSpeed = 0.0f;
    // Sideways points per real second at full tilt.
    float tiltSpeed = 0.0f;
    // Real seconds a frame lasts.
    float frameTime = 0.0f;
    // The active power-up (PowerUp::TYPE, 0 for none), and whether its end has been announced.
    int powerUp = 0;
    bool powerUpEnding = false;
    std::vector<FieldObject> objects;
};

} // namespace desktop
