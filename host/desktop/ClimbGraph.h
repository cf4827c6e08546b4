#pragma once

#include "host/desktop/PlayField.h"

#include <unordered_map>
#include <vector>

namespace desktop {

// The climb in view as a chain of bounces from platform to platform, for judging what a landing
// leads to: a bounce leads to a platform it can reach, higher (or, where said, lower but above the
// ground), and within the sideways reach of the tilt over the flight; a platform on the move may be
// anywhere across the screen by then. Built for one frame: what it finds for a platform is kept.
class ClimbGraph {
public:
    explicit ClimbGraph(const PlayField& field);

    // The highest platform top that can be reached from `from` within a few bounces.
    float highestOnward(const FieldObject& from) const;

    // The climb from `from` stalls in view: no higher platform can be reached though there are
    // higher ones, or, dropping to lower steps where that helps, it cannot get within a bounce of
    // the highest platform in view (above that the climb is not known yet).
    bool isDeadEnd(const FieldObject& from) const;

private:
    const FieldObject& highestReached(const FieldObject& from, int bounces, bool drops) const;
    float bounceHeight(const FieldObject& platform) const;
    bool leadsTo(const FieldObject& a, const FieldObject& b, bool drops) const;

    const PlayField& field;
    std::vector<const FieldObject*> steps;
    mutable std::unordered_map<const FieldObject*, float> onward;
    mutable std::unordered_map<const FieldObject*, bool> deadEnds;
};

} // namespace desktop
