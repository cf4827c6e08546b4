#include "game/objects/Enemy.h"

#include "game/data/StageHelper.h"
#include "game/objects/ObjectBody.h"
#include "game/objects/TravelTime.h"

#include "engine/actions/Actions.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/Director.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>
#include <vector>

namespace {

constexpr int MOTION_ACTION = 1;

const std::array<std::pair<const char*, int>, 5> SUB_TYPES = {{
    {"linear_left_end", Enemy::LINEAR_LEFT_END},
    {"linear_right_end", Enemy::LINEAR_RIGHT_END},
    {"curved", Enemy::CURVED},
    {"flying_linear", Enemy::FLYING_LINEAR},
    {"flying_up_down", Enemy::FLYING_UP_DOWN},
}};

constexpr engine::Size WINGED_SIZE{117.0f, 73.0f};
constexpr engine::Size ROUND_SIZE{86.0f, 86.0f};
// How far a curved pass climbs or drops on its way across.
constexpr float CURVE_RISE = 400.0f;

// Where a curved pass towards a corner starts and ends; false for a corner of another name.
bool findCurve(const std::string& corner, float w, float posY, engine::Vec2& from, engine::Vec2& to)
{
    const float left = -w / 2.0f;
    const float right = PLAY_AREA_WIDTH + w / 2.0f;
    if (corner == "bottom-left") {
        from = {right, posY};
        to = {left, posY - CURVE_RISE};
    } else if (corner == "top-left") {
        from = {right, posY};
        to = {left, posY + CURVE_RISE};
    } else if (corner == "bottom-right") {
        from = {left, posY};
        to = {right, posY - CURVE_RISE};
    } else if (corner == "top-right") {
        from = {left, posY};
        to = {right, posY + CURVE_RISE};
    } else {
        return false;
    }
    return true;
}

// Back and forth by an offset, each way at the travel speed.
engine::FiniteTimeAction* createSwing(const engine::Vec2& offset, float distance, float speed)
{
    const float time = getTravelTime(distance, speed);
    return engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(time, offset), engine::MoveBy::create(time, -offset)}));
}

} // namespace

Enemy* Enemy::create(int level, int stage, int layer, int object, bool wearCoonhat)
{
    auto* enemy = new (std::nothrow) Enemy(level, stage, layer, object, wearCoonhat);
    return engine::autoreleaseIfInitialised(enemy, enemy && enemy->initEnemy());
}

Enemy::Enemy(int level, int stage, int layer, int objectIndex, bool wearsCoonhat)
    : object(level, stage, layer, objectIndex)
    , wearCoonhat(wearsCoonhat)
{
}

Enemy::~Enemy() = default;

std::string Enemy::getSkeletonFile(const std::string& textureName, bool withCoonhat, const std::string& extension)
{
    const std::size_t extensionLength = 4;
    const std::string base = textureName.substr(0, textureName.size() >= extensionLength ? textureName.size() - extensionLength : 0);
    return "spine/" + base + (withCoonhat ? "_coonhat" : "") + extension;
}

bool Enemy::initEnemy()
{
    const std::string textureName = object.getString("Texture");
    const float scale = textureName == WINGED_TEXTURE ? 0.6f : 0.5f;
    if (!initWithFiles(getSkeletonFile(textureName, wearCoonhat, ".skel"), getSkeletonFile(textureName, wearCoonhat, ".atlas"), scale)) {
        return false;
    }
    const std::string subType = object.getString("Sub Type");
    const auto known = std::find_if(SUB_TYPES.begin(), SUB_TYPES.end(),
                                    [&subType](const auto& entry) { return subType == entry.first; });
    if (known == SUB_TYPES.end()) return false;
    type = known->second;
    travel = object.getTravel();
    curveTo = object.getString("Curve To");
    height = object.getFloat("Height");
    texture = textureName;
    buildBody();
    // The map marks the enemy's lower-left corner; the skeleton stands at its centre.
    const engine::Size& box = getContentSize();
    setPosition(object.getPosition() + engine::Vec2{box.width / 2.0f, box.height / 2.0f});
    posY = getPositionY();
    return true;
}

void Enemy::buildBody()
{
    // Both bodies are centred on the enemy's origin, the skeleton's: their origin is moved there
    // from the middle of the box.
    if (texture == WINGED_TEXTURE) {
        setContentSize(WINGED_SIZE);
        // Stored in units of the width, from the bottom-left corner of the box.
        std::vector<engine::Vec2> outline = StageHelper::getInstance()->getPolygonOfTexture(texture);
        for (engine::Vec2& point : outline) point *= WINGED_SIZE.width;
        if (engine::PhysicsBody* const body = engine::PhysicsBody::createPolygon(outline)) {
            setPhysicsBody(prepareObjectBody(body, false, {-WINGED_SIZE.width, -WINGED_SIZE.height}));
        } else {
            // Without a usable outline the enemy still strikes: by its box.
            setPhysicsBody(prepareObjectBody(engine::PhysicsBody::createBox(WINGED_SIZE), false,
                                             {-WINGED_SIZE.width / 2.0f, -WINGED_SIZE.height / 2.0f}));
        }
    } else {
        setContentSize(ROUND_SIZE);
        setPhysicsBody(prepareObjectBody(engine::PhysicsBody::createCircle(ROUND_SIZE.width / 2.0f), false,
                                         {-ROUND_SIZE.width / 2.0f, -ROUND_SIZE.height / 2.0f}));
    }
}

void Enemy::onEnter()
{
    SkeletonNode::onEnter();
    if (!alive) return;
    switch (type) {
    case LINEAR_LEFT_END:
    case LINEAR_RIGHT_END:
        showLinearMotion();
        break;
    case CURVED:
        showCurvedMotion();
        break;
    case FLYING_LINEAR:
        showFlyingLinearMotion();
        break;
    case FLYING_UP_DOWN:
        showFlyingUpDownMotion();
        break;
    default:
        break;
    }
}

void Enemy::runMotion(engine::FiniteTimeAction* motion)
{
    // Entering the scene again must not add a second motion.
    stopActionByTag(MOTION_ACTION);
    if (motion == nullptr) return;
    motion->setTag(MOTION_ACTION);
    runAction(motion);
}

void Enemy::playSpinning()
{
    setTimeScale(std::max(travel.speed / 10.0f, 0.0f));
    setAnimation(0, "spinning", true);
}

void Enemy::showLinearMotion()
{
    const float speed = travel.speed;
    const float w = getContentSize().width;
    const bool rightwards = type == LINEAR_RIGHT_END;
    const engine::Vec2 start{rightwards ? -w / 2.0f : PLAY_AREA_WIDTH + w / 2.0f, posY};
    setPositionX(start.x);
    if (isTravelSpeed(speed)) {
        const float pass = w + PLAY_AREA_WIDTH;
        runMotion(engine::Sequence::create(
            {engine::DelayTime::create(travel.startDelay),
             engine::RepeatForever::create(engine::Sequence::create(
                 {engine::DelayTime::create(travel.delay),
                  engine::MoveBy::create(getTravelTime(pass, speed), {rightwards ? pass : -pass, 0.0f}),
                  engine::Place::create(start)}))}));
    }
    playSpinning();
}

void Enemy::showCurvedMotion()
{
    const float speed = travel.speed;
    const float w = getContentSize().width;
    engine::Vec2 from;
    engine::Vec2 to;
    // A corner of another name gives no path: the enemy stays where it was placed.
    if (isTravelSpeed(speed) && findCurve(curveTo, w, posY, from, to)) {
        // x advances evenly while y keeps to the start's height and bends towards the end's at last.
        const double x0 = from.x;
        const double dx = static_cast<double>(to.x) - x0;
        const engine::Vec2 control1{static_cast<float>(x0 + dx / 3.0), from.y};
        const engine::Vec2 control2{static_cast<float>(x0 + 2.0 * dx / 3.0), from.y};
        const float passTime = getTravelTime((w + PLAY_AREA_WIDTH) * 1.5f, speed);
        runMotion(engine::Sequence::create(
            {engine::DelayTime::create(travel.startDelay), engine::Place::create(from),
             engine::RepeatForever::create(engine::Sequence::create(
                 {engine::DelayTime::create(travel.delay),
                  engine::BezierTo::create(passTime, control1, control2, to), engine::Place::create(from)}))}));
    }
    playSpinning();
}

void Enemy::showFlyingLinearMotion()
{
    const float speed = travel.speed;
    if (isTravelSpeed(speed)) {
        // To the left edge first, then between the edges.
        const float w = getContentSize().width;
        const float toLeftEdge = getPositionX() - w / 2.0f;
        const float swing = PLAY_AREA_WIDTH - w;
        runMotion(engine::Sequence::create({engine::MoveBy::create(getTravelTime(toLeftEdge, speed), {-toLeftEdge, 0.0f}),
                                            createSwing({swing, 0.0f}, swing, speed)}));
    }
    setAnimation(0, "flying", true);
}

void Enemy::showFlyingUpDownMotion()
{
    const float speed = travel.speed;
    if (isTravelSpeed(speed) && height != 0.0f) runMotion(createSwing({0.0f, height}, height, speed));
    setAnimation(0, "flying", true);
}

void Enemy::showDeathAnimation()
{
    if (!alive) return;
    alive = false;
    stopAllActions();
    setAnimation(0, "death", false);
    scheduleOnce(
        [this](float) {
            // It turns over and drops a screen height while fading out in its last 0.8 s; its body
            // turns dynamic and is flung up, so it rises a little before it falls.
            const float screenHeight = engine::Director::getInstance().getVisibleSize().height;
            const float fallTime = screenHeight * 0.14285715f / 100.0f;
            runAction(engine::Spawn::create(
                {engine::RotateBy::create(0.8f, 180.0f), engine::MoveBy::create(fallTime, {0.0f, -screenHeight}),
                 engine::Sequence::create({engine::DelayTime::create(fallTime - 0.8f), engine::FadeOut::create(0.8f)})}));
            if (engine::PhysicsBody* const body = getPhysicsBody()) {
                body->setDynamic(true);
                body->setVelocity({0.0f, 250.0f});
            }
        },
        0.0f, "fall anim");
}
