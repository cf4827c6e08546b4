#include "host/desktop/ClimbGraph.h"

#include "host/desktop/Flight.h"
#include "host/desktop/Steering.h"

#include "game/objects/Platform.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace desktop {

namespace {

// The climb beyond a landing is looked at this many bounces ahead.
constexpr int STEPS_AHEAD = 3;
// A bounce starts a little below the platform's top (the bot sinks in during the frame that
// touches it), and the bot's bottom must clear the next top: together this much of the height a
// bounce could reach is lost.
constexpr float BOUNCE_LOSS = 34.0f;
// A step that needs the whole tilt at the last moment is not counted on.
constexpr float SIDE_REACH_SHARE = 0.8f;

} // namespace

ClimbGraph::ClimbGraph(const PlayField& playField) : field(playField)
{
    for (const FieldObject& object : field.objects) {
        if (object.kind == FieldObject::Kind::PLATFORM && object.platformType != Platform::SPIKY) steps.push_back(&object);
    }
}

float ClimbGraph::highestOnward(const FieldObject& from) const
{
    const auto [known, added] = onward.try_emplace(&from, 0.0f);
    if (added) known->second = highestReached(from, STEPS_AHEAD, false).box.getMaxY();
    return known->second;
}

bool ClimbGraph::isDeadEnd(const FieldObject& from) const
{
    const auto [known, added] = deadEnds.try_emplace(&from, false);
    if (!added) return known->second;
    float highestInView = from.box.getMaxY();
    for (const FieldObject* const step : steps) highestInView = std::max(highestInView, step->box.getMaxY());
    if (highestOnward(from) == from.box.getMaxY()) {
        known->second = highestInView > from.box.getMaxY();
    } else {
        const FieldObject& reached = highestReached(from, static_cast<int>(steps.size()), true);
        known->second = reached.box.getMaxY() + bounceHeight(reached) < highestInView;
    }
    return known->second;
}

// The highest platform reached from `from` within `bounces`, dropping to lower platforms still
// above the ground when `drops`.
const FieldObject& ClimbGraph::highestReached(const FieldObject& from, int bounces, bool drops) const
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
float ClimbGraph::bounceHeight(const FieldObject& platform) const
{
    return platform.hitVelocity * platform.hitVelocity / (2.0f * field.gravity) - BOUNCE_LOSS;
}

bool ClimbGraph::leadsTo(const FieldObject& a, const FieldObject& b, bool drops) const
{
    const float rise = b.box.getMaxY() - a.box.getMaxY();
    const float velocity = a.hitVelocity;
    if (field.gravity <= 0.0f || field.physicsSpeed <= 0.0f) return false;
    const float ground = field.screenBottom - Flight::GROUND_BELOW_SCREEN + Flight::CLEARANCE;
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

} // namespace desktop
