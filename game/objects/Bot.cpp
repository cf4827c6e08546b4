/*
 * Builds the bot and switches its visuals on request. create runs init, which attaches the physics
 * body and then the skeleton. Skeleton and trails are children looked up by name, so no pointers
 * to them are kept and a missing one is skipped. Showing trails or the enemy hit first clears the
 * trails already there, and the skeleton's launch event is passed on through launchCallback.
 */
#include "game/objects/Bot.h"

#include "game/app/KvoGame.h"
#include "game/data/StageHelper.h"
#include "game/objects/ObjectBody.h"

#include "engine/actions/RotateActions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/skeleton/SkeletonNode.h"

#include <new>
#include <vector>

namespace {

const char* const SPINE_NAME = "spine";
const char* const WING_TRAIL_LEFT = "wing-powerup-trail-left";
const char* const WING_TRAIL_RIGHT = "wing-powerup-trail-right";
const char* const JUMPY_TRAIL_LEFT = "jumpy-platform-trail-left";
const char* const JUMPY_TRAIL_RIGHT = "jumpy-platform-trail-right";

constexpr float SKELETON_SCALE = 0.39f;
constexpr int TRAIL_Z_ORDER = -1;

// The outline is stored in units of the bot's width, measured from the bottom-left corner of its
// box; the body's origin is the box's centre, so the outline ends up centred on the bot's origin,
// which is also the skeleton's.
engine::PhysicsBody* createBotBody()
{
    std::vector<engine::Vec2> points = StageHelper::getInstance()->getPolygonOfTexture("bot");
    // Both axes scale by the width, which keeps the outline's proportions. A point at x 0.5, the
    // middle of the box, becomes 62 - 124 = -62: the shift is a full width, half to centre the
    // outline on the body's origin and half to reach the bot's.
    for (engine::Vec2& point : points) point = {point.x * Bot::WIDTH - Bot::WIDTH, point.y * Bot::WIDTH - Bot::HEIGHT};
    engine::PhysicsBody* const body = engine::PhysicsBody::createPolygon(points);
    // A broken or missing outline still leaves a bot that can play: the box it stands in.
    if (body == nullptr) {
        return prepareObjectBody(engine::PhysicsBody::createBox({Bot::WIDTH, Bot::HEIGHT}), true,
                                 {-Bot::WIDTH / 2.0f, -Bot::HEIGHT / 2.0f});
    }
    return prepareObjectBody(body, true);
}

} // namespace

// stopRunningParticleEffects removes only the names listed here, so a new kind of trail has to be
// added or it would stay on.
const std::array<const char*, 4> Bot::TRAIL_NAMES = {WING_TRAIL_LEFT, WING_TRAIL_RIGHT, JUMPY_TRAIL_LEFT, JUMPY_TRAIL_RIGHT};

Bot* Bot::create()
{
    auto* bot = new (std::nothrow) Bot();
    return engine::autoreleaseIfInitialised(bot, bot && bot->init());
}

Bot::Bot()
    : game(KvoGame::getInstance())
{
}

Bot::~Bot() = default;

bool Bot::init()
{
    if (!Node::init()) return false;
    setContentSize({WIDTH, HEIGHT});
    setCascadeOpacityEnabled(true);
    setPhysicsBody(createBotBody());
    createSpine(0.0f);
    return true;
}

void Bot::createSpine(float)
{
    if (getChildByName(SPINE_NAME)) removeChildByName(SPINE_NAME, true);
    engine::SkeletonNode* const spine = engine::SkeletonNode::create("spine/bot.skel", "spine/bot.atlas", SKELETON_SCALE);
    // init does not check for this: the bot is still created with its body, getSpine returns null
    // and setAnimation does nothing.
    if (spine == nullptr) return;
    spine->setPosition(0.0f, 0.0f);
    addChild(spine, 0, SPINE_NAME);
    const std::string item = game->getEquipedItemName();
    // With no item equipped the skeleton keeps the skin it was created with.
    if (!item.empty()) spine->setSkin(item);
    // launchCallback is read when the event fires, so it can be set or replaced after the skeleton
    // is created.
    spine->setEventListener([this](const engine::TrackEntry&, const std::string& eventName) {
        if (eventName == "launch-game" && launchCallback) launchCallback("start-play");
    });
}

engine::SkeletonNode* Bot::getSpine() const
{
    return dynamic_cast<engine::SkeletonNode*>(getChildByName(SPINE_NAME));
}

void Bot::setAnimation(int track, const std::string& animation, bool loop)
{
    if (engine::SkeletonNode* const spine = getSpine()) spine->setAnimation(track, animation, loop);
}

void Bot::stopRunningParticleEffects()
{
    for (const char* const trailName : TRAIL_NAMES) {
        if (getChildByName(trailName)) removeChildByName(trailName, true);
    }
}

void Bot::showTrails(const std::string& particleFile, const std::string& leftName, const std::string& rightName,
                     bool removeWhenFinished)
{
    stopRunningParticleEffects();
    // Behind the feet, at the corners of the lower fifth of the box.
    const engine::Vec2 left{WIDTH / -2.5f, HEIGHT / -2.5f};
    // 124 / 2.5 = 49.6 and 148 / 2.5 = 59.2, so the trails start 49.6 to either side of the bot's
    // origin and 59.2 below it.
    const engine::Vec2 right{WIDTH / 2.5f, HEIGHT / -2.5f};
    for (const auto& [trailName, place] : {std::pair{leftName, left}, std::pair{rightName, right}}) {
        engine::ParticleSystem* const trail = engine::ParticleSystem::create(particleFile);
        // A trail that cannot be created does not hold back the one on the other side.
        if (trail == nullptr) continue;
        trail->setPosition(place);
        trail->setAutoRemoveOnFinish(removeWhenFinished);
        addChild(trail, TRAIL_Z_ORDER, trailName);
    }
}

void Bot::showWingPowerupTrialPartcleEffect()
{
    showTrails("particles/wing powerup trail.plist", WING_TRAIL_LEFT, WING_TRAIL_RIGHT, false);
}

void Bot::showJumpyTrialPartcleEffect()
{
    showTrails("particles/jump platform trail.plist", JUMPY_TRAIL_LEFT, JUMPY_TRAIL_RIGHT, true);
}

void Bot::showEnemyHitAnimation()
{
    stopRunningParticleEffects();
    setAnimation(0, "hit enemy", false);
    runAction(engine::RotateBy::create(0.7f, 180.0f));
}

bool Bot::isJumpingUp() const
{
    const engine::PhysicsBody* const body = getPhysicsBody();
    // The comparison is strict: at exactly 61 the bot does not count as jumping up, nor does one
    // without a body.
    return body != nullptr && body->getVelocity().y > JUMPING_UP_VELOCITY;
}
