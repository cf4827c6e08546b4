#include "host/desktop/Flight.h"

#include "host/desktop/EnemyPath.h"
#include "host/desktop/Steering.h"
#include "host/desktop/Swing.h"

#include "game/objects/Platform.h"
#include "game/objects/PowerUp.h"
#include "game/objects/TravelTime.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace desktop {

namespace {

using Kind = FieldObject::Kind;

// The landing spot keeps this share of the platform's width (at least the minimum) to either
// side, so a little error still lands.
constexpr float LANDING_INSET_SHARE = 0.3f;
constexpr float LEAST_LANDING_INSET = 20.0f;
constexpr float LONGEST_FORESIGHT = EnemyPath::LONGEST_FORESIGHT;
constexpr float SPIKE_MARGIN = 24.0f;
// The bot's lower corners rise this high above its feet.
constexpr float CORNER_RISE = 37.0f;
// An enemy the bot would meet this soon after a bounce, holding still, is one it must steer out of
// the way of at once.
constexpr float BOUNCE_WATCH_SECONDS = 0.3f;
// How much the height a bounce reaches counts beside the height of the landing: a spring is
// worth taking, but not again and again instead of climbing.
constexpr float BOUNCE_WORTH = 0.2f;
// What stepping on a crumbling platform costs.
constexpr float CRUMBLING_COST = 60.0f;
// What meeting things on the way is worth, in points of height. The wing climbs three and a half
// screen heights, past enemies and all.
constexpr float ORB_WORTH = 25.0f;
constexpr float WING_WORTH = 5000.0f;
constexpr float HORN_WORTH = 400.0f;
constexpr float MAGNET_WORTH = 150.0f;
// Each point of sideways travel costs this much height: of two equal plans the nearer wins.
constexpr float TRAVEL_COST = 0.05f;
// Faults of a plan, large enough that any plan without them wins.
constexpr float STRIKE_PENALTY = 100000.0f;
constexpr float OUT_OF_REACH_PENALTY = 50000.0f;
constexpr float BELOW_SCREEN_PENALTY = 50000.0f;
constexpr float CUT_SHORT_PENALTY = 2000.0f;
constexpr float BOUNCE_STRIKE_PENALTY = 20000.0f;
// A strike is this much less bad for each second it lies ahead.
constexpr float STRIKE_DELAY_WORTH = 1000.0f;
// The flight is checked every this many frames.
constexpr int FRAMES_PER_SAMPLE = 1;
// Ways round are left when this share of the flight is over.
constexpr float LEAVE_SHARES[] = {0.2f, 0.35f, 0.5f, 0.65f, 0.8f};

// The bot's centre goes no further than its half width beyond a side of the screen before it comes
// in at the other side.
constexpr float LEFTMOST_X = -Steering::BOT_HALF_WIDTH;

float rightmostX(float width)
{
    return width + Steering::BOT_HALF_WIDTH;
}

// Where a thing on the move will be `t` seconds from now.
engine::Rect shifted(const FieldObject& object, float t, bool vertically)
{
    engine::Rect box = object.box;
    if (object.swings) {
        box.origin.x = swingPosition(box.origin.x, object.velocity.x, t, PLAY_AREA_WIDTH - box.size.width);
        return box;
    }
    const float ahead = std::min(t, LONGEST_FORESIGHT);
    box.origin.x += object.velocity.x * ahead;
    if (vertically) box.origin.y += object.velocity.y * ahead;
    return box;
}

engine::Rect grown(const engine::Rect& box, float margin)
{
    return {box.origin.x - margin, box.origin.y - margin, box.size.width + 2.0f * margin, box.size.height + 2.0f * margin};
}

// How far above the bot's bottom its outline lies over a span of sideways offsets from its centre:
// flat under its feet, rising along its lower corners; nothing beyond its sides.
std::optional<float> outlineLift(float fromOffset, float toOffset)
{
    const float from = std::max(fromOffset, -Steering::BOT_HALF_WIDTH);
    const float to = std::min(toOffset, Steering::BOT_HALF_WIDTH);
    if (from > to) return std::nullopt;
    const float nearest = from > 0.0f ? from : to < 0.0f ? -to : 0.0f;
    if (nearest <= Steering::FOOT_HALF_WIDTH) return 0.0f;
    return (nearest - Steering::FOOT_HALF_WIDTH) / (Steering::BOT_HALF_WIDTH - Steering::FOOT_HALF_WIDTH) * CORNER_RISE;
}

float pickupWorth(const FieldObject& object)
{
    if (object.kind == Kind::ORB) return ORB_WORTH;
    switch (object.powerUpType) {
    case PowerUp::WING:
        return WING_WORTH;
    case PowerUp::HORN:
        return HORN_WORTH;
    case PowerUp::ORB_MAGNET:
        return MAGNET_WORTH;
    default:
        return 0.0f;
    }
}

void fault(Route& plan, float penalty)
{
    plan.value -= penalty;
    plan.clean = false;
}

// Coming down through a platform's top between two samples of the flight.
bool crossesTop(const engine::Rect& box, float x, float bottom, float previousBottom)
{
    const float top = box.getMaxY();
    if (top > previousBottom + CORNER_RISE || top < bottom) return false;
    const std::optional<float> lift = outlineLift(box.getMinX() - x, box.getMaxX() - x);
    return lift && top <= previousBottom + *lift && top > bottom + *lift;
}

// Coming down, the bot's lower outline touching spikes from above or from the side: its
// slanted corners meet a platform's edge as a landing.
bool meetsSpikes(const engine::Rect& box, float x, float bottom)
{
    const float top = box.getMaxY();
    const std::optional<float> lift = outlineLift(box.getMinX() - SPIKE_MARGIN - x, box.getMaxX() + SPIKE_MARGIN - x);
    return lift && top + SPIKE_MARGIN > bottom + *lift && top < bottom + CORNER_RISE + SPIKE_MARGIN;
}

// A strike later on is less bad: there is time to find a way round it.
void struck(Route& plan, float when)
{
    fault(plan, STRIKE_PENALTY - STRIKE_DELAY_WORTH * std::min(when, LONGEST_FORESIGHT));
}

} // namespace

// How the tilt carries the bot sideways: at full speed from the next frame on, first to a lane
// (to let something pass) until `leaveAt` seconds from now, then to the landing spot. A direct
// path has its lane at the landing spot.
class SidewaysPath {
public:
    SidewaysPath(const PlayField& playField, float start, float lane, float leave, float landing)
        : field(playField), startX(start), laneX(lane), leaveAt(std::max(leave, playField.frameTime)), landingX(landing),
          leaveX(travel(start, lane, leaveAt - playField.frameTime))
    {
    }

    float xAt(float t) const
    {
        if (t <= leaveAt) return travel(startX, laneX, t - field.frameTime);
        return travel(leaveX, landingX, t - leaveAt);
    }
    // When the bot reaches the landing spot.
    float arrival() const { return leaveAt + std::fabs(wrappedDistance(leaveX, landingX, field.width)) / field.tiltSpeed; }
    // Where the first move heads.
    float firstGoal() const { return laneX; }

private:
    float travel(float from, float to, float seconds) const
    {
        const float distance = wrappedDistance(from, to, field.width);
        const float moved = std::min(std::fabs(distance), field.tiltSpeed * std::max(0.0f, seconds));
        float x = from + std::copysign(moved, distance);
        const float rightmost = rightmostX(field.width);
        if (x < LEFTMOST_X) x += rightmost - LEFTMOST_X;
        if (x > rightmost) x -= rightmost - LEFTMOST_X;
        return x;
    }

    const PlayField& field;
    const float startX;
    const float laneX;
    const float leaveAt;
    const float landingX;
    const float leaveX;
};

Flight::Flight(const PlayField& playField, const std::vector<const FieldObject*>& nearby, const Launch& from)
    : field(playField), objects(nearby), launch(from), arc{from.bot.y, from.velocityY, playField.gravity, playField.physicsSpeed},
      enemiesStrike(playField.powerUp != PowerUp::HORN || playField.powerUpEnding)
{
}

Flight::Launch Flight::bounceOff(const Route& landing, float landingTime) const
{
    return {{landing.landingX, landing.landingY}, landing.platform->hitVelocity, launch.after + landingTime, screenBottomAtApex()};
}

float Flight::screenBottomAtApex() const
{
    return std::max(launch.screenBottom, arc.apexHeight() - field.height / 2.0f);
}

bool Flight::reach(const FieldObject& platform, Spot spot, Route& plan, float& landingTime) const
{
    const float bottom = launch.bot.y - Steering::BOT_HALF_HEIGHT;
    const float top = platform.box.getMaxY();
    if (launch.velocityY > Steering::LANDING_SPEED) {
        if (top > arc.apexHeight() - Steering::BOT_HALF_HEIGHT - CLEARANCE) return false;
    } else if (top > bottom) {
        return false;
    }
    landingTime = arc.timeDownTo(top + Steering::BOT_HALF_HEIGHT);
    if (landingTime < 0.0f) return false;
    plan = {};
    plan.platform = &platform;
    plan.landingY = top + Steering::BOT_HALF_HEIGHT;
    const engine::Rect box = shifted(platform, launch.after + landingTime, false);
    plan.landingX = spot == Spot::NEAREST ? nearestLandingSpot(box) : spot == Spot::LEFT_SIDE ? box.getMinX() : box.getMaxX();
    plan.goalX = plan.landingX;
    plan.value = top + BOUNCE_WORTH * platform.hitVelocity * platform.hitVelocity / (2.0f * field.gravity) -
                 TRAVEL_COST * std::fabs(wrappedDistance(launch.bot.x, plan.landingX, field.width));
    // A crumbling platform is gone once used: a firm one nearly as high is the better step.
    if (platform.platformType == Platform::BREAKING) plan.value -= CRUMBLING_COST;
    if (top < screenBottomAtApex() - GROUND_BELOW_SCREEN + CLEARANCE) fault(plan, BELOW_SCREEN_PENALTY);
    return true;
}

// The plan flown straight to its landing spot.
Route Flight::flyDirect(const Route& plan, float landingTime) const
{
    return fly(plan, landingTime, SidewaysPath(field, launch.bot.x, plan.landingX, 0.0f, plan.landingX));
}

// The best of the paths that first wait in a lane, when some is better than `best`.
void Flight::flyAround(const Route& plan, float landingTime, Route& best) const
{
    // Holding still comes first, then the lanes nearest the bot.
    std::vector<float> lanes{launch.bot.x};
    for (float lane = -LANE_SPACING / 2.0f; lane < field.width + LANE_SPACING; lane += LANE_SPACING) lanes.push_back(lane);
    std::sort(lanes.begin() + 1, lanes.end(), [this](float a, float b) {
        return std::fabs(wrappedDistance(launch.bot.x, a, field.width)) < std::fabs(wrappedDistance(launch.bot.x, b, field.width));
    });
    for (const float lane : lanes) {
        for (const float share : LEAVE_SHARES) {
            const SidewaysPath path(field, launch.bot.x, lane, share * landingTime, plan.landingX);
            if (path.arrival() > landingTime - field.frameTime) continue;
            const Route flown = fly(plan, landingTime, path);
            if (flown.value > best.value) best = flown;
            if (best.clean) return;
        }
    }
}

// The spot nearest the bot that leaves a margin to either side of the platform, where the bot can
// be: a platform waiting beyond a side is met only over that side.
float Flight::nearestLandingSpot(const engine::Rect& box) const
{
    const float width = box.size.width;
    const float inset = std::min(std::max(LEAST_LANDING_INSET, LANDING_INSET_SHARE * width), width / 2.0f);
    const float rightmost = rightmostX(field.width);
    const float lowest = std::clamp(box.getMinX() + inset, LEFTMOST_X, rightmost);
    const float highest = std::clamp(box.getMaxX() - inset, LEFTMOST_X, rightmost);
    const float spots[] = {std::clamp(launch.bot.x, lowest, highest), lowest, highest};
    float nearest = spots[0];
    for (const float spot : spots) {
        if (std::fabs(wrappedDistance(launch.bot.x, spot, field.width)) <
            std::fabs(wrappedDistance(launch.bot.x, nearest, field.width))) {
            nearest = spot;
        }
    }
    return nearest;
}

// The flight along one sideways path, and the first moments of the bounce at its end.
Route Flight::fly(Route plan, float landingTime, const SidewaysPath& path) const
{
    if (flyAlong(plan, landingTime, path) && struckAfterBounce(plan, landingTime)) fault(plan, BOUNCE_STRIKE_PENALTY);
    return plan;
}

// The flight along one sideways path, frame by frame, into `plan`: what it meets, and whether it
// lands where it aims; false when it is struck on the way.
bool Flight::flyAlong(Route& plan, float landingTime, const SidewaysPath& path) const
{
    plan.goalX = path.firstGoal();
    if (!feetLandOn(*plan.platform, landingTime, path.xAt(landingTime))) fault(plan, OUT_OF_REACH_PENALTY);
    std::vector<bool> met(objects.size(), false);
    bool cutShort = false;
    const float landingTop = plan.landingY - Steering::BOT_HALF_HEIGHT;
    const float step = field.frameTime * FRAMES_PER_SAMPLE;
    float previousBottom = launch.bot.y - Steering::BOT_HALF_HEIGHT;
    for (float t = step;; t += step) {
        const float now = std::min(t, landingTime);
        const float x = path.xAt(now);
        const float bottom = arc.heightAt(now) - Steering::BOT_HALF_HEIGHT;
        const engine::Rect bot{x - Steering::BOT_HALF_WIDTH, bottom, 2.0f * Steering::BOT_HALF_WIDTH,
                               2.0f * Steering::BOT_HALF_HEIGHT};
        const bool descending = arc.velocityAt(now) <= Steering::LANDING_SPEED;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const FieldObject& object = *objects[i];
            if (&object == plan.platform) continue;
            if (object.kind == Kind::ENEMY) {
                if (enemiesStrike && enemyBox(object, launch.after + now).intersectsRect(bot)) {
                    struck(plan, now);
                    return false;
                }
            } else if (object.kind == Kind::PLATFORM) {
                const float top = object.box.getMaxY();
                if (!descending || top <= landingTop) continue;
                const engine::Rect box = shifted(object, launch.after + now, false);
                if (object.platformType == Platform::SPIKY) {
                    if (meetsSpikes(box, x, bottom)) {
                        struck(plan, now);
                        return false;
                    }
                    continue;
                }
                // Coming down through a platform's top lands on it.
                if (!crossesTop(box, x, bottom, previousBottom)) continue;
                if (!cutShort) {
                    cutShort = true;
                    fault(plan, CUT_SHORT_PENALTY);
                }
            } else if (!met[i] && shifted(object, launch.after + now, true).intersectsRect(bot)) {
                met[i] = true;
                plan.value += pickupWorth(object);
            }
        }
        previousBottom = bottom;
        if (now >= landingTime) break;
    }
    return true;
}

// Short of the landing spot the bot may still come down with its feet on the platform.
bool Flight::feetLandOn(const FieldObject& platform, float t, float x) const
{
    const engine::Rect box = shifted(platform, launch.after + t, false);
    return x + Steering::FOOT_HALF_WIDTH > box.getMinX() && x - Steering::FOOT_HALF_WIDTH < box.getMaxX();
}

// Where an enemy may be `t` seconds from now, with the room kept around it.
engine::Rect Flight::enemyBox(const FieldObject& enemy, float t) const
{
    return grown(EnemyPath(enemy, field.width).boxAt(t), ENEMY_MARGIN + ENEMY_MARGIN_PER_SECOND * std::min(t, LONGEST_FORESIGHT));
}

// An enemy met in the first moments of the bounce strikes, unless the bounce can fly on from there
// to some landing without meeting it.
bool Flight::struckAfterBounce(const Route& plan, float landingTime) const
{
    return enemiesStrike && enemyOverBounce(plan, landingTime) && !fliesOnCleanly(plan, landingTime);
}

// An enemy in the way of the bounce's first moments, while the bot holds still.
bool Flight::enemyOverBounce(const Route& plan, float landingTime) const
{
    const Arc bounce{plan.landingY, plan.platform->hitVelocity, field.gravity, field.physicsSpeed};
    const float step = field.frameTime * FRAMES_PER_SAMPLE;
    for (float t = step; t <= BOUNCE_WATCH_SECONDS; t += step) {
        const engine::Rect bot{plan.landingX - Steering::BOT_HALF_WIDTH, bounce.heightAt(t) - Steering::BOT_HALF_HEIGHT,
                               2.0f * Steering::BOT_HALF_WIDTH, 2.0f * Steering::BOT_HALF_HEIGHT};
        for (const FieldObject* const object : objects) {
            if (object->kind == Kind::ENEMY && enemyBox(*object, launch.after + landingTime + t).intersectsRect(bot)) return true;
        }
    }
    return false;
}

// Whether the bounce off a landing can fly straight on to some platform and land where it aims.
bool Flight::fliesOnCleanly(const Route& landing, float landingTime) const
{
    const Flight next(field, objects, bounceOff(landing, landingTime));
    for (const FieldObject* const object : objects) {
        if (object->kind != Kind::PLATFORM || object->platformType == Platform::SPIKY) continue;
        Route onward;
        float time = 0.0f;
        if (!next.reach(*object, Spot::NEAREST, onward, time) || !onward.clean) continue;
        const SidewaysPath direct(field, next.launch.bot.x, onward.landingX, 0.0f, onward.landingX);
        if (next.flyAlong(onward, time, direct) && onward.clean) return true;
    }
    return false;
}

} // namespace desktop
