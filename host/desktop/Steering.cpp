#include "host/desktop/Steering.h"

#include "host/desktop/BotArc.h"
#include "host/desktop/EnemyDodge.h"
#include "host/desktop/EnemyPath.h"
#include "host/desktop/Swing.h"

#include "game/objects/Platform.h"
#include "game/objects/PowerUp.h"
#include "game/objects/TravelTime.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace desktop {

namespace {

using Kind = FieldObject::Kind;

// The bot's bottom must rise this far above a platform's top before it can come down on it.
constexpr float CLEARANCE = 12.0f;
// The landing spot keeps this share of the platform's width (at least the minimum) to either
// side, so a little error still lands.
constexpr float LANDING_INSET_SHARE = 0.3f;
constexpr float LEAST_LANDING_INSET = 20.0f;
// Room kept around enemies, growing with how far ahead their path is guessed.
constexpr float ENEMY_MARGIN = 20.0f;
constexpr float ENEMY_MARGIN_PER_SECOND = 25.0f;
constexpr float LONGEST_FORESIGHT = EnemyPath::LONGEST_FORESIGHT;
constexpr float SPIKE_MARGIN = 24.0f;
// The bot's lower corners rise this high above its feet.
constexpr float CORNER_RISE = 37.0f;
// After a bounce the bot needs this long before the tilt can take it out of the way.
constexpr float BOUNCE_WATCH_SECONDS = 0.6f;
// How much the height a bounce reaches counts beside the height of the landing: a spring is
// worth taking, but not again and again instead of climbing.
constexpr float BOUNCE_WORTH = 0.2f;
constexpr float CRUMBLING_COST = 60.0f;
// What meeting things on the way is worth, in points of height. The wing climbs three and a half
// screen heights, past enemies and all.
constexpr float ORB_WORTH = 25.0f;
constexpr float WING_WORTH = 5000.0f;
constexpr float HORN_WORTH = 400.0f;
constexpr float MAGNET_WORTH = 150.0f;
// Each point of sideways travel costs this much height: of two equal plans the nearer wins.
constexpr float TRAVEL_COST = 0.05f;
// Each bounce in a row on the same platform makes it worth this much less, up to the most (less
// than any fault, so it never outweighs a strike).
constexpr float REPEAT_COST = 150.0f;
constexpr float MOST_REPEAT_COST = 1500.0f;
// How far ahead the bot keeps clear of enemies when no plan is clean.
constexpr float DODGE_WATCH_SECONDS = 1.5f;
// A new platform must beat the one chosen by this much to replace it.
constexpr float KEEP_MARGIN = 40.0f;
// Faults of a plan, large enough that any plan without them wins.
constexpr float STRIKE_PENALTY = 100000.0f;
constexpr float OUT_OF_REACH_PENALTY = 50000.0f;
constexpr float BELOW_SCREEN_PENALTY = 50000.0f;
// The ground that ends a run lies this far below the bottom of the screen.
constexpr float GROUND_BELOW_SCREEN = 148.0f;
constexpr float CUT_SHORT_PENALTY = 2000.0f;
constexpr float BOUNCE_STRIKE_PENALTY = 20000.0f;
// A strike is this much less bad for each second it lies ahead.
constexpr float STRIKE_DELAY_WORTH = 1000.0f;
// The flight is checked every this many frames.
constexpr int FRAMES_PER_SAMPLE = 1;
// Ways round: lanes this far apart across the screen, left when this share of the flight is over.
constexpr float LANE_SPACING = 80.0f;
constexpr float LEAVE_SHARES[] = {0.2f, 0.35f, 0.5f, 0.65f, 0.8f};
// At most this many platforms are tried along the ways round in one frame.
constexpr std::size_t PLATFORMS_TRIED_AROUND = 8;
// Things this far outside the heights of the flight cannot meet it.
constexpr float NEARBY_MARGIN = 300.0f;
// The climb beyond a landing is looked at this many bounces ahead.
constexpr int STEPS_AHEAD = 3;
// A bounce starts a little below the platform's top (the bot sinks in during the frame that
// touches it), and the bot's bottom must clear the next top: together this much of the height a
// bounce could reach is lost.
constexpr float BOUNCE_LOSS = 34.0f;
// A step that needs the whole tilt at the last moment is not counted on.
constexpr float SIDE_REACH_SHARE = 0.8f;
// How much the height reachable beyond a landing counts, and what a landing costs from which no
// higher platform can be reached.
constexpr float ONWARD_WORTH = 0.5f;
constexpr float DEAD_END_COST = 30000.0f;
// A crumbling platform from which no clean bounce leads on is all but a dead end.
constexpr float NO_WAY_ON_PENALTY = 25000.0f;

engine::Rect shifted(const FieldObject& object, float t, bool vertically)
{
    engine::Rect box = object.box;
    if (object.swings) {
        box.origin.x = swungX(box.origin.x, object.velocity.x, t, PLAY_AREA_WIDTH - box.size.width);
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

bool isPickup(const FieldObject& object)
{
    return object.kind == Kind::ORB || object.kind == Kind::POWER_UP;
}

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
        const float span = field.width + 2.0f * Steering::BOT_HALF_WIDTH;
        if (x < -Steering::BOT_HALF_WIDTH) x += span;
        if (x > field.width + Steering::BOT_HALF_WIDTH) x -= span;
        return x;
    }

    const PlayField& field;
    const float startX;
    const float laneX;
    const float leaveAt;
    const float landingX;
    const float leaveX;
};

struct Route {
    const FieldObject* platform = nullptr;
    float value = 0.0f;
    float goalX = 0.0f;
    float landingX = 0.0f;
    float landingY = 0.0f;
    bool clean = true;
};

// Landing on one platform, flown in thought along each sideways path worth trying.
class Flight {
public:
    // Where a flight sets off: the bot's centre and upward speed, `after` seconds from now, with the
    // bottom of the screen where it will be then.
    struct Launch {
        engine::Vec2 bot;
        float velocityY = 0.0f;
        float after = 0.0f;
        float screenBottom = 0.0f;
    };
    static Launch now(const PlayField& field) { return {field.bot, field.botVelocityY, 0.0f, field.screenBottom}; }

    Flight(const PlayField& playField, const std::vector<const FieldObject*>& nearby, const Launch& from)
        : field(playField), objects(nearby), launch(from),
          arc{from.bot.y, from.velocityY, playField.gravity, playField.physicsSpeed},
          enemiesStrike(playField.powerUp != PowerUp::HORN || playField.powerUpEnding)
    {
    }

    // False when the bot cannot come down on the platform at all.
    // Where on a platform the bot comes down: the spot nearest it that keeps clear of the sides, or
    // with its feet just over one side (for a platform another one partly covers).
    enum class Spot { NEAREST, LEFT_SIDE, RIGHT_SIDE };

    bool reach(const FieldObject& platform, Spot spot, Route& plan, float& landingTime) const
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
        const float screenBottomAtApex = std::max(launch.screenBottom, arc.apexHeight() - field.height / 2.0f);
        if (top < screenBottomAtApex - GROUND_BELOW_SCREEN + CLEARANCE) fault(plan, BELOW_SCREEN_PENALTY);
        return true;
    }

    // The plan flown straight to its landing spot.
    Route flyDirect(const Route& plan, float landingTime) const
    {
        return fly(plan, landingTime, SidewaysPath(field, launch.bot.x, plan.landingX, 0.0f, plan.landingX));
    }

    // The best of the paths that first wait in a lane, when some is better than `best`.
    void flyAround(const Route& plan, float landingTime, Route& best) const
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

private:
    // The spot nearest the bot that leaves a margin to either side of the platform.
    float nearestLandingSpot(const engine::Rect& box) const
    {
        const float width = box.size.width;
        const float inset = std::min(std::max(LEAST_LANDING_INSET, LANDING_INSET_SHARE * width), width / 2.0f);
        const float lowest = box.getMinX() + inset;
        const float highest = box.getMaxX() - inset;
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

    static void fault(Route& plan, float penalty)
    {
        plan.value -= penalty;
        plan.clean = false;
    }

    Route fly(Route plan, float landingTime, const SidewaysPath& path) const
    {
        plan.goalX = path.firstGoal();
        if (path.arrival() > landingTime - field.frameTime && !feetLandOn(*plan.platform, landingTime, path.xAt(landingTime))) {
            fault(plan, OUT_OF_REACH_PENALTY);
        }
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
                    if (enemiesStrike && enemyBox(object, launch.after + now).intersectsRect(bot)) return struck(plan, now);
                } else if (object.kind == Kind::PLATFORM) {
                    const float top = object.box.getMaxY();
                    if (!descending || top <= landingTop) continue;
                    const engine::Rect box = shifted(object, launch.after + now, false);
                    if (object.platformType == Platform::SPIKY) {
                        if (meetsSpikes(box, x, bottom)) return struck(plan, now);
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
        if (struckAfterBounce(plan, landingTime)) fault(plan, BOUNCE_STRIKE_PENALTY);
        return plan;
    }

    static bool crossesTop(const engine::Rect& box, float x, float bottom, float previousBottom)
    {
        const float top = box.getMaxY();
        if (top > previousBottom + CORNER_RISE || top < bottom) return false;
        const std::optional<float> lift = outlineLift(box.getMinX() - x, box.getMaxX() - x);
        return lift && top <= previousBottom + *lift && top > bottom + *lift;
    }

    // Coming down, the bot's lower outline touching spikes from above or from the side: its
    // slanted corners meet a platform's edge as a landing.
    static bool meetsSpikes(const engine::Rect& box, float x, float bottom)
    {
        const float top = box.getMaxY();
        const std::optional<float> lift = outlineLift(box.getMinX() - SPIKE_MARGIN - x, box.getMaxX() + SPIKE_MARGIN - x);
        return lift && top + SPIKE_MARGIN > bottom + *lift && top < bottom + CORNER_RISE + SPIKE_MARGIN;
    }

    // Short of the landing spot the bot may still come down with its feet on the platform.
    bool feetLandOn(const FieldObject& platform, float t, float x) const
    {
        const engine::Rect box = shifted(platform, launch.after + t, false);
        return x + Steering::FOOT_HALF_WIDTH > box.getMinX() && x - Steering::FOOT_HALF_WIDTH < box.getMaxX();
    }

    engine::Rect enemyBox(const FieldObject& enemy, float t) const
    {
        return grown(EnemyPath(enemy, field.width).boxAt(t), ENEMY_MARGIN + ENEMY_MARGIN_PER_SECOND * std::min(t, LONGEST_FORESIGHT));
    }

    // The first moments of the bounce, too soon to steer away: an enemy there strikes.
    bool struckAfterBounce(const Route& plan, float landingTime) const
    {
        if (!enemiesStrike) return false;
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

    // A strike later on is less bad: there is time to find a way round it.
    static Route struck(Route plan, float when)
    {
        fault(plan, STRIKE_PENALTY - STRIKE_DELAY_WORTH * std::min(when, LONGEST_FORESIGHT));
        return plan;
    }

    const PlayField& field;
    const std::vector<const FieldObject*>& objects;
    const Launch launch;
    const Arc arc;
    const bool enemiesStrike;
};

float tiltFor(float distance, const PlayField& field)
{
    const float fullTiltStep = field.tiltSpeed * field.frameTime;
    if (fullTiltStep <= 0.0f) return 0.0f;
    return std::clamp(distance / fullTiltStep, -1.0f, 1.0f);
}

// With the wing the bot flies up through everything: it only reaches for the nearest pickup above.
Steering::Plan steerWithWing(const PlayField& field)
{
    const FieldObject* nearest = nullptr;
    for (const FieldObject& object : field.objects) {
        if (!isPickup(object) || object.box.getMaxY() < field.bot.y - Steering::BOT_HALF_HEIGHT) continue;
        if (nearest == nullptr || object.box.getMinY() < nearest->box.getMinY()) nearest = &object;
    }
    Steering::Plan plan;
    if (nearest != nullptr) plan.tilt = tiltFor(wrappedDistance(field.bot.x, nearest->box.getMidX(), field.width), field);
    return plan;
}


// The climb as a chain of bounces from platform to platform, for judging what a landing leads to.
class ClimbGraph {
public:
    explicit ClimbGraph(const PlayField& playField) : field(playField)
    {
        for (const FieldObject& object : field.objects) {
            if (object.kind == Kind::PLATFORM && object.platformType != Platform::SPIKY) steps.push_back(&object);
        }
    }

    // The highest platform top that can be reached from `from` within STEPS_AHEAD bounces.
    float highestOnward(const FieldObject& from) const { return highestReached(from, STEPS_AHEAD, false).box.getMaxY(); }

    // The climb from `from` stalls in view: no higher platform can be reached though there are
    // higher ones, or, dropping to lower steps where that helps, it cannot get within a bounce of
    // the highest platform in view (above that the climb is not known yet).
    bool isDeadEnd(const FieldObject& from) const
    {
        float highestInView = from.box.getMaxY();
        for (const FieldObject* const step : steps) highestInView = std::max(highestInView, step->box.getMaxY());
        if (highestOnward(from) == from.box.getMaxY()) return highestInView > from.box.getMaxY();
        const FieldObject& reached = highestReached(from, static_cast<int>(steps.size()), true);
        return reached.box.getMaxY() + bounceHeight(reached) < highestInView;
    }

private:
    // The highest platform reached from `from` within `bounces`, dropping to lower platforms
    // still above the ground when `drops`.
    const FieldObject& highestReached(const FieldObject& from, int bounces, bool drops) const
    {
        std::vector<const FieldObject*> frontier{&from};
        std::vector<const FieldObject*> seen{&from};
        const FieldObject* highest = &from;
        for (int step = 0; step < bounces && !frontier.empty(); ++step) {
            std::vector<const FieldObject*> next;
            for (const FieldObject* const a : frontier) {
                for (const FieldObject* const b : steps) {
                    if (std::find(seen.begin(), seen.end(), b) != seen.end() || !leadsTo(*a, *b, drops)) continue;
                    seen.push_back(b);
                    next.push_back(b);
                    if (b->box.getMaxY() > highest->box.getMaxY()) highest = b;
                }
            }
            frontier.swap(next);
        }
        return *highest;
    }

    // How much higher than a platform a bounce from it can come down on another.
    float bounceHeight(const FieldObject& platform) const
    {
        return platform.hitVelocity * platform.hitVelocity / (2.0f * field.gravity) - BOUNCE_LOSS;
    }

    // Whether a bounce from `a` can come down on `b`: higher than `a`, or when `drops` lower but
    // above the ground.
    bool leadsTo(const FieldObject& a, const FieldObject& b, bool drops) const
    {
        const float rise = b.box.getMaxY() - a.box.getMaxY();
        const float velocity = a.hitVelocity;
        if (field.gravity <= 0.0f || field.physicsSpeed <= 0.0f) return false;
        const float ground = field.screenBottom - GROUND_BELOW_SCREEN + CLEARANCE;
        if (rise <= 0.0f && !(drops && b.box.getMaxY() > ground)) return false;
        if (rise > bounceHeight(a)) return false;
        const float root = velocity * velocity - 2.0f * field.gravity * rise;
        const float seconds = (velocity + std::sqrt(std::max(0.0f, root))) / field.gravity / field.physicsSpeed;
        const float reach = SIDE_REACH_SHARE * field.tiltSpeed * seconds + Steering::FOOT_HALF_WIDTH;
        const auto span = [this](const FieldObject& o) {
            // A platform on the move sweeps across the screen in the time a few bounces take.
            if (o.velocity.x != 0.0f) return std::pair<float, float>{0.0f, field.width};
            return std::pair<float, float>{o.box.getMinX(), o.box.getMaxX()};
        };
        const auto [a0, a1] = span(a);
        const auto [b0, b1] = span(b);
        float gap = std::max({0.0f, b0 - a1, a0 - b1});
        const float wrap = field.width + 2.0f * Steering::BOT_HALF_WIDTH;
        gap = std::min({gap, std::max({0.0f, b0 - (a1 - wrap), (a0 - wrap) - b1}),
                        std::max({0.0f, b0 - (a1 + wrap), (a0 + wrap) - b1})});
        return gap <= reach;
    }

    const PlayField& field;
    std::vector<const FieldObject*> steps;
};

// Whether the bounce off a landing can come down cleanly on a higher platform that leads on: a
// crumbling step gives no second try.
bool leadsOnCleanly(const PlayField& field, const std::vector<const FieldObject*>& all, const ClimbGraph& climb,
                    const Route& landing, float landingTime, float screenBottomThen)
{
    const Flight next(field, all, {{landing.landingX, landing.landingY}, landing.platform->hitVelocity, landingTime, screenBottomThen});
    const float top = landing.platform->box.getMaxY();
    for (const FieldObject* const object : all) {
        if (object->kind != Kind::PLATFORM || object->platformType == Platform::SPIKY || object == landing.platform ||
            object->box.getMaxY() <= top) {
            continue;
        }
        Route base;
        float time = 0.0f;
        if (!next.reach(*object, Flight::Spot::NEAREST, base, time) || !base.clean) continue;
        Route flown = next.flyDirect(base, time);
        if (!flown.clean) next.flyAround(base, time, flown);
        if (flown.clean && !climb.isDeadEnd(*object)) return true;
    }
    return false;
}

} // namespace

Steering::Plan Steering::letGo(const PlayField& field)
{
    target = nullptr;
    const float bottom = field.bot.y - BOT_HALF_HEIGHT;
    const float ground = field.screenBottom - GROUND_BELOW_SCREEN;
    float bestLane = field.bot.x;
    int fewest = -1;
    for (float lane = -LANE_SPACING / 2.0f; lane < field.width + LANE_SPACING; lane += LANE_SPACING) {
        int below = 0;
        for (const FieldObject& object : field.objects) {
            const float top = object.box.getMaxY();
            if (object.kind != Kind::PLATFORM || object.platformType == Platform::SPIKY || top > bottom || top < ground) continue;
            below += object.box.getMinX() <= lane + BOT_HALF_WIDTH && lane - BOT_HALF_WIDTH <= object.box.getMaxX();
        }
        const bool nearer = std::fabs(wrappedDistance(field.bot.x, lane, field.width)) <
                            std::fabs(wrappedDistance(field.bot.x, bestLane, field.width));
        if (fewest < 0 || below < fewest || (below == fewest && nearer)) {
            fewest = below;
            bestLane = lane;
        }
    }
    Plan plan;
    plan.tilt = tiltFor(wrappedDistance(field.bot.x, bestLane, field.width), field);
    return plan;
}

float wrappedDistance(float fromX, float toX, float width)
{
    const float span = width + 2.0f * Steering::BOT_HALF_WIDTH;
    float distance = toX - fromX;
    if (distance > span / 2.0f) distance -= span;
    if (distance < -span / 2.0f) distance += span;
    return distance;
}

void Steering::noteBounce(const PlayField& field)
{
    const bool bounced = lastVelocityY <= 0.0f && field.botVelocityY > LANDING_SPEED;
    lastVelocityY = field.botVelocityY;
    if (!bounced || target == nullptr) return;
    bouncesInARow = target == bouncedOn ? bouncesInARow + 1 : 1;
    bouncedOn = target;
}

Steering::Plan Steering::steer(const PlayField& field)
{
    noteBounce(field);
    if (field.powerUp == PowerUp::WING) {
        target = nullptr;
        return steerWithWing(field);
    }
    const Arc arc{field.bot.y, field.botVelocityY, field.gravity, field.physicsSpeed};
    const float lowest = field.screenBottom - NEARBY_MARGIN;
    const float highest = arc.apexHeight() + BOT_HALF_HEIGHT + NEARBY_MARGIN;
    std::vector<const FieldObject*> nearby;
    for (const FieldObject& object : field.objects) {
        if (object.box.getMaxY() >= lowest && object.box.getMinY() <= highest) nearby.push_back(&object);
    }

    const Flight flight(field, nearby, Flight::now(field));
    const ClimbGraph climb(field);
    struct Reached {
        // Before and after flying there.
        Route base;
        Route plan;
        float landingTime;
    };
    std::vector<Reached> reached;
    std::vector<const FieldObject*> everything;
    for (const FieldObject& object : field.objects) everything.push_back(&object);
    const float screenBottomThen = std::max(field.screenBottom, arc.apexHeight() - field.height / 2.0f);
    const auto checkOnward = [&](Reached& candidate) {
        if (!candidate.plan.clean || candidate.plan.platform->platformType != Platform::BREAKING) return;
        if (!leadsOnCleanly(field, everything, climb, candidate.plan, candidate.landingTime, screenBottomThen)) {
            candidate.plan.value -= NO_WAY_ON_PENALTY;
            candidate.plan.clean = false;
        }
    };
    for (const FieldObject* const object : nearby) {
        if (object->kind != Kind::PLATFORM || object->platformType == Platform::SPIKY) continue;
        const float top = object->box.getMaxY();
        const float onward = climb.highestOnward(*object) - top;
        const float repeats = object->id == bouncedOn ? std::min(MOST_REPEAT_COST, REPEAT_COST * bouncesInARow) : 0.0f;
        const float worth = ONWARD_WORTH * onward - (climb.isDeadEnd(*object) ? DEAD_END_COST : 0.0f) - repeats;
        std::optional<Reached> best;
        // Landing by a side is tried when the plain landing is not clean.
        for (const Flight::Spot spot : {Flight::Spot::NEAREST, Flight::Spot::LEFT_SIDE, Flight::Spot::RIGHT_SIDE}) {
            if (best && best->plan.clean) break;
            Reached candidate{};
            if (!flight.reach(*object, spot, candidate.base, candidate.landingTime)) break;
            candidate.base.value += worth;
            candidate.plan = flight.flyDirect(candidate.base, candidate.landingTime);
            if (!best || candidate.plan.value > best->plan.value) best = candidate;
        }
        if (best) {
            checkOnward(*best);
            reached.push_back(*best);
        }
    }
    Plan result;
    if (reached.empty()) {
        target = nullptr;
        return result;
    }
    // From the best down, platforms that cannot be reached straight are tried along the ways round,
    // until one can be reached cleanly.
    std::sort(reached.begin(), reached.end(), [](const Reached& a, const Reached& b) { return a.plan.value > b.plan.value; });
    std::size_t triedAround = 0;
    for (Reached& candidate : reached) {
        if (candidate.plan.clean) break;
        if (triedAround++ == PLATFORMS_TRIED_AROUND) break;
        flight.flyAround(candidate.base, candidate.landingTime, candidate.plan);
        checkOnward(candidate);
        if (candidate.plan.clean) break;
    }
    const Route* best = nullptr;
    const Route* kept = nullptr;
    for (const Reached& candidate : reached) {
        if (best == nullptr || candidate.plan.value > best->value) best = &candidate.plan;
        if (candidate.plan.platform->id == target && candidate.plan.clean) kept = &candidate.plan;
    }
    const Route& chosen = kept != nullptr && kept->value >= best->value - KEEP_MARGIN ? *kept : *best;
    target = chosen.platform->id;
    result.tilt = tiltFor(wrappedDistance(field.bot.x, chosen.goalX, field.width), field);
    // With no clean way down, keeping clear of the enemies comes first.
    const bool enemiesStrike = field.powerUp != PowerUp::HORN || field.powerUpEnding;
    if (!chosen.clean && enemiesStrike) {
        result.tilt = EnemyDodge(field, ENEMY_MARGIN, ENEMY_MARGIN_PER_SECOND).bestTilt(result.tilt, DODGE_WATCH_SECONDS);
    }
    result.landing = engine::Vec2{chosen.landingX, chosen.landingY};
    result.platform = chosen.platform->id;
    return result;
}

} // namespace desktop
