#pragma once

#include "GamePlayFixture.h"

#include "game/objects/PowerUp.h"

#include "support/TempDirectory.h"

#include "engine/core/Vec2.h"

#include <string>
#include <vector>

class Enemy;
class Orb;
class Platform;

namespace engine {
class PhysicsBody;
}

// A run under way in a gameplay scene with objects placed by hand: the bot plays in the play
// layer under real physics at the play speed, and each test puts the platforms, enemies, orbs and
// pickups it needs beside it. They come from a stage map of the test's own, one object per layer,
// over the shipped assets.
class PlayTest : public GamePlayTest {
protected:
    // The layers of the test's stage map.
    enum MapLayer { STATIC, BREAKING, SPIKY, JUMPY, WINGED_ENEMY, ROUND_ENEMY, ORB, MOVING, LAYER_COUNT };
    static constexpr int MAP_LEVEL = 1;
    static constexpr int MAP_STAGE = 90;

    void SetUp() override;

    // A platform of the layer whose top edge lies at `edgeY`, its left edge at `x`.
    Platform* addPlatform(MapLayer layer, float x, float edgeY);
    // Enemies stay where they are put: their motion waits far longer than any test.
    Enemy* addEnemy(MapLayer layer, const engine::Vec2& position, bool wearCoonhat = false);
    Orb* addOrb(const engine::Vec2& position);
    PowerUp* addPowerUp(PowerUp::TYPE type, const engine::Vec2& position);
    // The ground line, below the screen unless placed elsewhere.
    engine::Node* addGround(float y);

    // The bot with the lowest point of its outline at `bottomY`, moving at `velocity`.
    void placeBot(float x, float bottomY, const engine::Vec2& velocity);
    // Where the outline of the node's body reaches, in its parent's coordinates.
    static float bodyBottom(const engine::Node& node);
    static float bodyTop(const engine::Node& node);

    // The bot's animation on track 0, "" when none.
    std::string botAnimation() const;
    // Sounds started since the test began, as "sounds/<file>", oldest first.
    static std::vector<std::string> soundsStarted();
    static bool soundStarted(const std::string& file);
    // Whether the host was asked to track the event.
    bool tracked(const std::string& event) const;

    testsupport::TempDirectory assets;
    GamePlayScene* scene = nullptr;
    Bot* bot = nullptr;
    engine::PhysicsBody* botBody = nullptr;
};
