#include "host/desktop/Steering.h"

#include "game/objects/Platform.h"
#include "game/objects/PowerUp.h"

#include <algorithm>
#include <cmath>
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
constexpr float ENEMY_MARGIN_PER_SECOND = 60.0f;
// Objects are followed this many seconds ahead along their last motion, no further.
constexpr float LONGEST_FORESIGHT = 1.5f;
constexpr float SPIKE_MARGIN = 14.0f;
// What meeting things on the way is worth, in points of height.
constexpr float ORB_WORTH = 25.0f;
constexpr float WING_WORTH = 600.0f;
constexpr float HORN_WORTH = 400.0f;
constexpr float MAGNET_WORTH = 150.0f;
// Each point of sideways travel costs this much height: of two equal plans the nearer wins.
constexpr float TRAVEL_COST = 0.05f;
// A new platform must beat the one chosen by this much to replace it.
constexpr float KEEP_MARGIN = 40.0f;
// Faults of a plan, large enough that any plan without them wins.
constexpr float STRIKE_PENALTY = 100000.0f;
constexpr float OUT_OF_REACH_PENALTY = 50000.0f;
constexpr float BELOW_SCREEN_PENALTY = 50000.0f;
constexpr float CUT_SHORT_PENALTY = 2000.0f;
// The flight is checked every this many frames.
constexpr int FRAMES_PER_SAMPLE = 2;

// The bot's vertical flight, t real seconds from now.
struct Arc {
    float y;
    float velocity;
    float gravity;
    float speed;

    float heightAt(float t) const
    {
        const float tau = t * speed;
        return y + velocity * tau - 0.5f * gravity * tau * tau;
    }
    float velocityAt(float t) const { return velocity - gravity * t * speed; }
    // When the centre comes down through `height`, or a negative time when it never gets there.
    float timeDownTo(float height) const
    {
        const float root = velocity * velocity + 2.0f * gravity * (y - height);
        if (root < 0.0f || gravity <= 0.0f || speed <= 0.0f) return -1.0f;
        return (velocity + std::sqrt(root)) / gravity / speed;
    }
    float apexHeight() const { return velocity > 0.0f && gravity > 0.0f ? y + velocity * velocity / (2.0f * gravity) : y; }
};

engine::Rect shifted(const FieldObject& object, float t, bool vertically)
{
    const float ahead = std::min(t, LONGEST_FORESIGHT);
    engine::Rect box = object.box;
    box.origin.x += object.velocity.x * ahead;
    if (vertically) box.origin.y += object.velocity.y * ahead;
    return box;
}

engine::Rect grown(const engine::Rect& box, float margin)
{
    return {box.origin.x - margin, box.origin.y - margin, box.size.width + 2.0f * margin, box.size.height + 2.0f * margin};
}

bool spansOverlap(float minA, float maxA, float minB, float maxB)
{
    return minA <= maxB && minB <= maxA;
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

struct Candidate {
    const FieldObject* platform = nullptr;
    float value = 0.0f;
    float landingX = 0.0f;
    float landingY = 0.0f;
    float distance = 0.0f;
    bool clean = true;
};

// One plan: land on `platform`, flying there as the bot will.
class Flight {
public:
    explicit Flight(const PlayField& playField)
        : field(playField),
          arc{playField.bot.y, playField.botVelocityY, playField.gravity, playField.physicsSpeed},
          enemiesStrike(playField.powerUp != PowerUp::HORN || playField.powerUpEnding)
    {
    }

    bool evaluate(const FieldObject& platform, Candidate& plan) const
    {
        const float bottom = field.bot.y - Steering::BOT_HALF_HEIGHT;
        const float top = platform.box.getMaxY();
        if (field.botVelocityY > Steering::LANDING_SPEED) {
            if (top > arc.apexHeight() - Steering::BOT_HALF_HEIGHT - CLEARANCE) return false;
        } else if (top > bottom) {
            return false;
        }
        const float landingTime = arc.timeDownTo(top + Steering::BOT_HALF_HEIGHT);
        if (landingTime < 0.0f) return false;

        plan = {};
        plan.platform = &platform;
        plan.landingY = top + Steering::BOT_HALF_HEIGHT;
        const engine::Rect landingBox = shifted(platform, landingTime, false);
        chooseLandingSpot(landingBox, plan);
        plan.value = top + platform.hitVelocity * platform.hitVelocity / (2.0f * field.gravity) -
                     TRAVEL_COST * std::fabs(plan.distance);

        if (std::fabs(plan.distance) > field.tiltSpeed * std::max(0.0f, landingTime - field.frameTime)) {
            fault(plan, OUT_OF_REACH_PENALTY);
        }
        const float screenBottomAtApex = std::max(field.screenBottom, arc.apexHeight() - field.height / 2.0f);
        if (top < screenBottomAtApex) fault(plan, BELOW_SCREEN_PENALTY);
        fly(platform, landingTime, plan);
        return true;
    }

private:
    void chooseLandingSpot(const engine::Rect& box, Candidate& plan) const
    {
        const float width = box.size.width;
        const float inset = std::min(std::max(LEAST_LANDING_INSET, LANDING_INSET_SHARE * width), width / 2.0f);
        const float lowest = box.getMinX() + inset;
        const float highest = box.getMaxX() - inset;
        const float spots[] = {std::clamp(field.bot.x, lowest, highest), lowest, highest};
        bool first = true;
        for (const float spot : spots) {
            const float distance = wrappedDistance(field.bot.x, spot, field.width);
            if (first || std::fabs(distance) < std::fabs(plan.distance)) {
                plan.landingX = spot;
                plan.distance = distance;
                first = false;
            }
        }
    }

    static void fault(Candidate& plan, float penalty)
    {
        plan.value -= penalty;
        plan.clean = false;
    }

    // Where the bot's centre is sideways t seconds from now: the tilt carries it to the landing
    // spot from the next frame on, at full speed, across an edge if that is shorter.
    float sidewaysAt(float t, float distance) const
    {
        const float travelled = std::min(std::fabs(distance), field.tiltSpeed * std::max(0.0f, t - field.frameTime));
        float x = field.bot.x + std::copysign(travelled, distance);
        const float span = field.width + 2.0f * Steering::BOT_HALF_WIDTH;
        if (x < -Steering::BOT_HALF_WIDTH) x += span;
        if (x > field.width + Steering::BOT_HALF_WIDTH) x -= span;
        return x;
    }

    void fly(const FieldObject& target, float landingTime, Candidate& plan) const
    {
        std::vector<bool> met(field.objects.size(), false);
        bool cutShort = false;
        const float step = field.frameTime * FRAMES_PER_SAMPLE;
        float previousBottom = field.bot.y - Steering::BOT_HALF_HEIGHT;
        for (float t = step;; t += step) {
            const float now = std::min(t, landingTime);
            const float x = sidewaysAt(now, plan.distance);
            const float y = arc.heightAt(now);
            const float bottom = y - Steering::BOT_HALF_HEIGHT;
            const engine::Rect bot{x - Steering::BOT_HALF_WIDTH, bottom, 2.0f * Steering::BOT_HALF_WIDTH,
                                   2.0f * Steering::BOT_HALF_HEIGHT};
            const bool descending = arc.velocityAt(now) <= Steering::LANDING_SPEED;
            for (std::size_t i = 0; i < field.objects.size(); ++i) {
                const FieldObject& object = field.objects[i];
                if (&object == &target) continue;
                if (object.kind == Kind::ENEMY) {
                    const engine::Rect enemy = grown(shifted(object, now, true), ENEMY_MARGIN + ENEMY_MARGIN_PER_SECOND * now);
                    if (enemiesStrike && enemy.intersectsRect(bot)) {
                        fault(plan, STRIKE_PENALTY);
                        return;
                    }
                } else if (object.kind == Kind::PLATFORM) {
                    const float top = object.box.getMaxY();
                    if (!descending || top > previousBottom || top <= bottom || top <= plan.landingY - Steering::BOT_HALF_HEIGHT) {
                        continue;
                    }
                    const engine::Rect box = shifted(object, now, false);
                    if (object.platformType == Platform::SPIKY) {
                        const float reach = Steering::BOT_HALF_WIDTH + SPIKE_MARGIN;
                        if (spansOverlap(x - reach, x + reach, box.getMinX(), box.getMaxX())) {
                            fault(plan, STRIKE_PENALTY);
                            return;
                        }
                    } else if (!cutShort && spansOverlap(x - Steering::FOOT_HALF_WIDTH, x + Steering::FOOT_HALF_WIDTH,
                                                         box.getMinX(), box.getMaxX())) {
                        cutShort = true;
                        fault(plan, CUT_SHORT_PENALTY);
                    }
                } else if (!met[i] && shifted(object, now, true).intersectsRect(bot)) {
                    met[i] = true;
                    plan.value += pickupWorth(object);
                }
            }
            previousBottom = bottom;
            if (now >= landingTime) return;
        }
    }

    const PlayField& field;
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

} // namespace

float wrappedDistance(float fromX, float toX, float width)
{
    const float span = width + 2.0f * Steering::BOT_HALF_WIDTH;
    float distance = toX - fromX;
    if (distance > span / 2.0f) distance -= span;
    if (distance < -span / 2.0f) distance += span;
    return distance;
}

Steering::Plan Steering::steer(const PlayField& field)
{
    if (field.powerUp == PowerUp::WING) {
        target = nullptr;
        return steerWithWing(field);
    }
    const Flight flight(field);
    std::optional<Candidate> best;
    std::optional<Candidate> kept;
    for (const FieldObject& object : field.objects) {
        if (object.kind != Kind::PLATFORM || object.platformType == Platform::SPIKY) continue;
        Candidate plan;
        if (!flight.evaluate(object, plan)) continue;
        if (!best || plan.value > best->value) best = plan;
        if (object.id == target && plan.clean) kept = plan;
    }
    Plan result;
    if (!best) {
        target = nullptr;
        return result;
    }
    const Candidate& chosen = kept && kept->value >= best->value - KEEP_MARGIN ? *kept : *best;
    target = chosen.platform->id;
    result.tilt = tiltFor(chosen.distance, field);
    result.landing = engine::Vec2{chosen.landingX, chosen.landingY};
    result.platform = chosen.platform->id;
    return result;
}

} // namespace desktop
