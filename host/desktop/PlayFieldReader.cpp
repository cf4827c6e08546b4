/*
 * Turns one frame of a running scene into a plain PlayField snapshot that holds positions, sizes,
 * speeds and type codes. The scene's settings and the bot are read first, then the play layer's
 * children are filtered by height, liveness and tag and copied into objects. Nothing asks a node
 * how it moves: platform and enemy speeds come from comparing positions with those kept from the
 * previous read, so the reader has to see consecutive frames. Enemy height records last longer,
 * until they are forgotten.
 */
#include "host/desktop/PlayFieldReader.h"

#include "game/app/KvoGame.h"
#include "game/gameplay/GamePlayScene.h"
#include "game/objects/Bot.h"
#include "game/objects/Enemy.h"
#include "game/objects/Platform.h"
#include "game/objects/PowerUp.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Director.h"
#include "engine/scene/Layer.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// A jump of more than this (points per second) is a node put somewhere, not moving there.
constexpr float FASTEST_MOTION = 3000.0f;
// Things further than this below or above the screen play no part in the next bounces.
constexpr float OUT_OF_SIGHT = 1000.0f;

// Taken orbs and pickups, crumbled platforms: their bodies have left the world.
bool isLive(const engine::Node& node)
{
    // A node without a body counts as gone too, so the null test has to come before the body is
    // asked anything.
    const engine::PhysicsBody* const body = node.getPhysicsBody();
    return node.isVisible() && body != nullptr && !body->isRemovedFromWorld();
}

// Enemies, orbs and pickups stand centred on their position.
engine::Rect centredBox(const engine::Node& node)
{
    const engine::Size& size = node.getContentSize();
    return {node.getPositionX() - size.width / 2.0f, node.getPositionY() - size.height / 2.0f, size.width, size.height};
}

} // namespace

// Gives zero for a node the previous read did not record, for a frame time of zero or less, and
// for a jump. At 1/60 s the limit is 50 points a frame: moving 10 points gives 600 points per
// second, while being put back 540 points away would give 32400 and counts as standing still.
engine::Vec2 PlayFieldReader::velocityOf(const void* id, const engine::Vec2& position, float frameTime,
                                         std::unordered_map<const void*, engine::Vec2>& seen) const
{
    // Recorded before any early return, so a node first seen now, or one that just jumped, has a
    // position to be measured from in the next read.
    seen[id] = position;
    const auto last = lastPositions.find(id);
    if (last == lastPositions.end() || frameTime <= 0.0f) return {};
    const engine::Vec2 velocity{(position.x - last->second.x) / frameTime, (position.y - last->second.y) / frameTime};
    if (std::fabs(velocity.x) > FASTEST_MOTION || std::fabs(velocity.y) > FASTEST_MOTION) return {};
    return velocity;
}

// Each full read replaces the remembered positions, so a second one within the same frame would
// find everything standing still.
PlayField PlayFieldReader::read(const GamePlayScene& scene, float frameTime)
{
    const KvoGame& game = *KvoGame::getInstance();
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    PlayField field;
    field.width = visible.width;
    field.height = visible.height;
    field.physicsSpeed = scene.getPhysicsSpeed();
    // The world's y gravity is negated because PlayField wants the downward pull as a positive
    // number.
    field.gravity = scene.getPhysicsWorld() != nullptr ? -scene.getPhysicsWorld()->getGravity().y : -game.getGravity();
    field.tiltSpeed = 100.0f * game.getTiltVelocityX();
    field.frameTime = frameTime;
    field.powerUp = scene.getPowerUpType();

    if (const Bot* const bot = scene.getBot()) {
        field.bot = bot->getPosition();
        if (const engine::PhysicsBody* const body = bot->getPhysicsBody()) field.botVelocityY = body->getVelocity().y;
        field.powerUpEnding = bot->getShowingPowerupRunOut();
    }

    std::unordered_map<const void*, engine::Vec2> seen;
    const engine::Layer* const playLayer = scene.getPlayLayer();
    if (playLayer == nullptr) return field;
    // The layer slides down as the climb goes up: at y = -500 the screen's bottom edge shows layer
    // height 500.
    field.screenBottom = -playLayer->getPositionY();
    const float lowest = field.screenBottom - OUT_OF_SIGHT;
    const float highest = field.screenBottom + field.height + OUT_OF_SIGHT;
    for (const engine::Node* const node : playLayer->getChildren()) {
        const float y = node->getPositionY();
        if (y < lowest || y > highest || !isLive(*node)) continue;
        FieldObject object;
        object.id = node;
        switch (node->getTag()) {
        case GamePlayScene::TAG_PLATFORM: {
            const auto* const platform = dynamic_cast<const Platform*>(node);
            if (platform == nullptr || platform->getOpacity() == 0) continue;
            object.kind = FieldObject::Kind::PLATFORM;
            object.box = platform->getBoundingBox();
            object.platformType = platform->getType();
            object.hitVelocity = platform->getHitVelocity();
            object.swings = platform->isSwinging();
            // A bounce dips a platform; only its sideways motion is its own.
            object.velocity = {velocityOf(node, node->getPosition(), frameTime, seen).x, 0.0f};
            break;
        }
        case GamePlayScene::TAG_ENEMY: {
            const auto* const enemy = dynamic_cast<const Enemy*>(node);
            if (enemy == nullptr) continue;
            object.kind = FieldObject::Kind::ENEMY;
            object.box = centredBox(*node);
            object.velocity = velocityOf(node, node->getPosition(), frameTime, seen);
            object.motion = enemy->getType();
            // The first sighting starts both extremes at the current height; later reads get the
            // stored record back and only widen it.
            Heights& heights = heightsSeen.try_emplace(node, Heights{y, y}).first->second;
            heights.lowest = std::min(heights.lowest, y);
            heights.highest = std::max(heights.highest, y);
            // A turn is a change of sign: going up at 60 and then down at 40 marks the top as
            // seen.
            if (heights.lastVelocityY > 0.0f && object.velocity.y < 0.0f) heights.turnedAtTop = true;
            if (heights.lastVelocityY < 0.0f && object.velocity.y > 0.0f) heights.turnedAtBottom = true;
            // Zero is not stored, so a still frame at the end of a bob does not hide the turn: 60,
            // 0, -60 still counts as one at the top.
            if (object.velocity.y != 0.0f) heights.lastVelocityY = object.velocity.y;
            object.lowestSeenY = heights.lowest;
            object.highestSeenY = heights.highest;
            object.wholeBobSeen = heights.turnedAtTop && heights.turnedAtBottom;
            break;
        }
        case GamePlayScene::TAG_ORB:
            object.kind = FieldObject::Kind::ORB;
            object.box = centredBox(*node);
            break;
        case GamePlayScene::TAG_POWERUP: {
            const auto* const pickup = dynamic_cast<const PowerUp*>(node);
            if (pickup == nullptr) continue;
            object.kind = FieldObject::Kind::POWER_UP;
            object.box = centredBox(*node);
            object.powerUpType = pickup->getType();
            break;
        }
        default:
            // Continues the loop over the children, so a node with another tag never reaches the
            // push below.
            continue;
        }
        field.objects.push_back(object);
    }
    // Swapped only after the loop, since velocityOf reads the old positions while filling the new
    // ones. Nodes not measured this time drop out and start again from zero speed.
    lastPositions.swap(seen);
    return field;
}

} // namespace desktop
