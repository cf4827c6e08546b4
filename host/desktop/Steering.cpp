#include "host/desktop/Steering.h"

#include "host/desktop/BotArc.h"
#include "host/desktop/ClimbGraph.h"
#include "host/desktop/EnemyDodge.h"
#include "host/desktop/Flight.h"

#include "game/objects/Platform.h"
#include "game/objects/PowerUp.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace desktop {

namespace {

using Kind = FieldObject::Kind;

// Each bounce in a row on the same platform makes it worth this much less, up to the most (less
// than any fault, so it never outweighs a strike).
constexpr float REPEAT_COST = 50.0f;
constexpr float MOST_REPEAT_COST = 1500.0f;
// How far ahead the bot keeps clear of enemies when no plan is clean.
constexpr float DODGE_WATCH_SECONDS = 1.5f;
// A new platform must beat the one chosen by this much to replace it.
constexpr float KEEP_MARGIN = 40.0f;
// At most this many platforms are tried along the ways round in one frame.
constexpr std::size_t PLATFORMS_TRIED_AROUND = 8;
// Platforms and pickups this far outside the heights of the flight cannot meet it.
constexpr float NEARBY_MARGIN = 300.0f;
// How much the height reachable beyond a landing counts, and what a landing costs from which no
// higher platform can be reached.
constexpr float ONWARD_WORTH = 0.5f;
constexpr float DEAD_END_COST = 30000.0f;
// A crumbling platform from which no clean bounce leads on is all but a dead end.
constexpr float NO_WAY_ON_PENALTY = 25000.0f;
// A move shorter than this is not made: over a platform waiting beyond a side the bot stands at
// the seam, where the least move to the wrong side brings it in at the other.
constexpr float LEAST_MOVE = 0.5f;

float tiltFor(float distance, const PlayField& field)
{
    const float fullTiltStep = field.tiltSpeed * field.frameTime;
    if (fullTiltStep <= 0.0f || std::fabs(distance) < LEAST_MOVE) return 0.0f;
    return std::clamp(distance / fullTiltStep, -1.0f, 1.0f);
}

// With the wing the bot flies up through everything: it only reaches for the nearest pickup above.
Steering::Plan steerWithWing(const PlayField& field)
{
    const FieldObject* nearest = nullptr;
    for (const FieldObject& object : field.objects) {
        if (!object.isPickup() || object.box.getMaxY() < field.bot.y - Steering::BOT_HALF_HEIGHT) continue;
        if (nearest == nullptr || object.box.getMinY() < nearest->box.getMinY()) nearest = &object;
    }
    Steering::Plan plan;
    if (nearest != nullptr) plan.tilt = tiltFor(wrappedDistance(field.bot.x, nearest->box.getMidX(), field.width), field);
    return plan;
}

// Whether the bounce off a landing can come down cleanly on a higher platform that leads on: a
// crumbling step gives no second try.
bool leadsOnCleanly(const PlayField& field, const std::vector<const FieldObject*>& all, const ClimbGraph& climb,
                    const Route& landing, const Flight::Launch& bounce)
{
    const Flight next(field, all, bounce);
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
    const float ground = field.screenBottom - Flight::GROUND_BELOW_SCREEN;
    float bestLane = field.bot.x;
    int fewest = -1;
    for (float lane = -Flight::LANE_SPACING / 2.0f; lane < field.width + Flight::LANE_SPACING; lane += Flight::LANE_SPACING) {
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
    // Every enemy may meet the flight: one that ends its pass is back at once where it set off,
    // for a curving one a whole bend away from where it is now.
    std::vector<const FieldObject*> nearby;
    for (const FieldObject& object : field.objects) {
        const bool inReach = object.box.getMaxY() >= lowest && object.box.getMinY() <= highest;
        if (inReach || object.kind == Kind::ENEMY) nearby.push_back(&object);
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
    const auto checkOnward = [&](Reached& candidate) {
        if (!candidate.plan.clean || candidate.plan.platform->platformType != Platform::BREAKING) return;
        if (!leadsOnCleanly(field, everything, climb, candidate.plan, flight.bounceOff(candidate.plan, candidate.landingTime))) {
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
        result.tilt = EnemyDodge(field, Flight::ENEMY_MARGIN, Flight::ENEMY_MARGIN_PER_SECOND).bestTilt(result.tilt, DODGE_WATCH_SECONDS);
    }
    result.landing = engine::Vec2{chosen.landingX, chosen.landingY};
    result.platform = chosen.platform->id;
    return result;
}

} // namespace desktop
