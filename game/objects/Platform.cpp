/*
 * Builds a platform from its map layer's properties and runs its reactions as engine actions.
 * Creation reads the texture first, because the size code, the outline and the body's offset
 * depend on it; an unusable value makes create return null. Entering the scene starts the slide of
 * a moving platform, while a bounce comes in from outside through showSinkOrBreakAnimation. Slide
 * and dip are separate tagged actions on the same node, and restingY ties successive dips
 * together. Breaking is final: the body goes and the node stays as parent of the crumbling
 * skeleton.
 */
#include "game/objects/Platform.h"

#include "game/data/StageHelper.h"
#include "game/objects/ObjectBody.h"
#include "game/objects/TravelTime.h"

#include "engine/actions/Actions.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonNode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

namespace {

// Action tags: the slide of a moving platform and the dip of a bounce.
constexpr int MOTION_ACTION = 1;
// It differs from MOTION_ACTION so that restarting a dip leaves the slide running, and restarting
// the slide leaves the dip.
constexpr int SINK_ACTION = 2;

constexpr float SKELETON_SCALE = 0.375f;

// Names match exactly, case included: "moving" gives 4, while "Moving" matches nothing and the
// platform is refused.
const std::array<std::pair<const char*, int>, 5> SUB_TYPES = {{
    {"static", Platform::STATIC},
    {"breaking", Platform::BREAKING},
    {"spiky", Platform::SPIKY},
    {"jumpy", Platform::JUMPY},
    {"moving", Platform::MOVING},
}};

// The index is the Platform::SIZE code and also the index into BREAKING_SKELETONS, so both arrays
// and the enum must keep one order.
const std::array<const char*, 3> SIZE_NAMES = {"small", "medium", "large"};

const std::array<const char*, 3> BREAKING_SKELETONS = {
    "spine/platform_breaking_small", "spine/platform_breaking_medium", "spine/platform_breaking_large"};

// A skeleton centred on the platform, playing one animation once.
void addCentredSkeleton(engine::Node& platform, const std::string& name, const std::string& animation)
{
    engine::SkeletonNode* const skeleton = engine::SkeletonNode::create(name + ".skel", name + ".atlas", SKELETON_SCALE);
    // A missing skeleton costs only the effect; the platform's own state has already changed or
    // does not depend on it.
    if (skeleton == nullptr) return;
    skeleton->setNormalizedPosition({0.5f, 0.5f});
    platform.addChild(skeleton);
    skeleton->setAnimation(0, animation, false);
}

} // namespace

Platform* Platform::create(int level, int stage, int layer, int object)
{
    auto* platform = new (std::nothrow) Platform(level, stage, layer, object);
    return engine::autoreleaseIfInitialised(platform, platform && platform->initPlatform());
}

Platform::Platform(int level, int stage, int layer, int objectIndex)
    : object(level, stage, layer, objectIndex)
{
}

Platform::~Platform() = default;

int Platform::getSizeOfTexture(const std::string& textureName)
{
    // Names are tried in code order, not by their place in the text: one holding both "large" and
    // "small" gives 0.
    for (std::size_t code = 0; code < SIZE_NAMES.size(); ++code) {
        if (textureName.find(SIZE_NAMES[code]) != std::string::npos) return static_cast<int>(code);
    }
    return NO_SIZE;
}

bool Platform::initPlatform()
{
    const std::string texture = object.getString("Texture");
    if (!initWithSpriteFrame(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(texture))) return false;

    const std::string subType = object.getString("Sub Type");
    const auto known = std::find_if(SUB_TYPES.begin(), SUB_TYPES.end(),
                                    [&subType](const auto& entry) { return subType == entry.first; });
    if (known == SUB_TYPES.end()) return false;
    type = known->second;
    size = getSizeOfTexture(texture);
    hitVelocity = object.getFloat("Velocity");
    // Only the slide uses these two, so the other types keep the defaults.
    if (type == MOVING) {
        direction = object.getString("Direction");
        travel = object.getTravel();
    }
    // This needs the content size that initWithSpriteFrame set, so it cannot move above that call.
    if (!buildBody(texture)) return false;

    // With the anchor at the corner, x = 0 means the left side touches the play area's left edge,
    // which the slide distances rely on.
    setAnchorPoint({0.0f, 0.0f});
    setPosition(object.getPosition());
    posY = getPositionY();
    restingY = posY;
    return true;
}

bool Platform::buildBody(const std::string& textureName)
{
    // The top of the outline runs from its third to its fourth point, stored in units of the
    // picture's width from its bottom-left corner; the body's origin is moved there.
    const std::vector<engine::Vec2> outline = StageHelper::getInstance()->getPolygonOfTexture(textureName);
    // The fourth point is read below, so a shorter outline would be indexed past its end.
    if (outline.size() < 4) return false;
    const engine::Size& box = getContentSize();
    const float w = box.width;
    // Both coordinates scale by the width, even y: for a picture 200 wide, points (1, 0.3) and (0,
    // 0.3) give an edge from (200, 60) to (0, 60).
    engine::PhysicsBody* const body = engine::PhysicsBody::createEdgeSegment(outline[2] * w, outline[3] * w, {}, 1.0f);
    if (body == nullptr) return false;
    setPhysicsBody(prepareObjectBody(body, false, {-w / 2.0f, -box.height / 2.0f}));
    return true;
}

void Platform::onEnter()
{
    Sprite::onEnter();
    if (type == MOVING) showMovingAnimation();
}

void Platform::showMovingAnimation()
{
    const float speed = travel.speed;
    if (!isTravelSpeed(speed)) return;
    // Entering the scene again must not add a second slide.
    stopActionByTag(MOTION_ACTION);

    // For a platform 200 wide, swing is 600, keeping it wholly inside the area, and pass is 1000,
    // from fully hidden on one side to fully hidden on the other.
    const float w = getContentSize().width;
    const float swing = PLAY_AREA_WIDTH - w;
    const float pass = PLAY_AREA_WIDTH + w;
    engine::FiniteTimeAction* motion = nullptr;
    if (direction == "left-right") {
        // To the left edge first, then between the edges.
        const float x = getPositionX();
        motion = engine::Sequence::create(
            {engine::MoveBy::create(getTravelTime(x, speed), {-x, 0.0f}),
             engine::RepeatForever::create(engine::Sequence::create(
                 {engine::MoveBy::create(getTravelTime(swing, speed), {swing, 0.0f}),
                  engine::MoveBy::create(getTravelTime(swing, speed), {-swing, 0.0f})}))});
    } else if (direction == "right-end" || direction == "left-end") {
        // Passes across the play area from just off one edge, each from the height it was placed at.
        const bool rightwards = direction == "right-end";
        const engine::Vec2 start{rightwards ? -w : PLAY_AREA_WIDTH, posY};
        setPositionX(start.x);
        // The start delay runs once and the other delay before every pass: with 2 and 1 seconds
        // the first pass begins after 3, each later one 1 second after the last ended. Place puts
        // the platform back at the start, so rounding does not add up over passes.
        motion = engine::Sequence::create(
            {engine::DelayTime::create(travel.startDelay),
             engine::RepeatForever::create(engine::Sequence::create(
                 {engine::DelayTime::create(travel.delay),
                  engine::MoveBy::create(getTravelTime(pass, speed), {rightwards ? pass : -pass, 0.0f}),
                  engine::Place::create(start)}))});
    }
    // A direction other than the three above leaves the platform where it was placed.
    if (motion == nullptr) return;
    motion->setTag(MOTION_ACTION);
    runAction(motion);
}

void Platform::showSinkOrBreakAnimation(float duration)
{
    if (type == BREAKING) {
        showBreakingAnimation();
        return;
    }
    // A NaN, infinite or negative duration becomes 0, so the moves below get usable times.
    if (!std::isfinite(duration) || duration < 0.0f) duration = 0.0f;
    // A bounce during the dip starts again from the resting height, so the platform always comes
    // back exactly there whatever the rounding of the two moves.
    if (engine::Action* const dipping = getActionByTag(SINK_ACTION)) {
        stopAction(dipping);
        setPositionY(restingY);
    } else {
        // Read only when no dip is running; a height taken halfway down would become the new
        // resting height and the platform would creep lower with each bounce.
        restingY = getPositionY();
    }
    const float dip = 0.2f * getContentSize().height;
    // A platform 50 high with a duration of 0.5 sinks 10 points in 0.3 seconds and rises in the
    // remaining 0.2.
    const float down = 0.6f * duration;
    std::vector<engine::FiniteTimeAction*> steps;
    if (type == JUMPY) {
        steps.push_back(engine::CallFunc::create([this] { showJumpyAnimation(); }));
        // This wait comes on top of the duration, so a jumpy platform takes 0.1 seconds longer to
        // settle.
        steps.push_back(engine::DelayTime::create(0.1f));
    }
    steps.push_back(engine::EaseBackOut::create(engine::MoveBy::create(down, {0.0f, -dip})));
    steps.push_back(engine::EaseBackIn::create(engine::MoveBy::create(duration - down, {0.0f, dip})));
    steps.push_back(engine::CallFunc::create([this] { setPositionY(restingY); }));
    engine::Sequence* const sink = engine::Sequence::create(steps);
    sink->setTag(SINK_ACTION);
    runAction(sink);
}

void Platform::showBreakingAnimation()
{
    if (broken) return;
    // Set before anything else changes, so a second touch cannot add a second skeleton.
    broken = true;
    if (engine::PhysicsBody* const body = getPhysicsBody()) body->removeFromWorld();
    setOpacity(0);
    // A platform of no size has no crumbling skeleton: its picture just goes.
    if (size < 0 || size >= static_cast<int>(BREAKING_SKELETONS.size())) return;
    // NO_SIZE is 3, one past the last index, so the check above turns it away too.
    addCentredSkeleton(*this, BREAKING_SKELETONS[static_cast<std::size_t>(size)], "breaking");
}

void Platform::showJumpyAnimation()
{
    addCentredSkeleton(*this, "spine/platform_jumpy", "animation");
}
