#pragma once

#include <vector>

// How orbs paid at the end of a run or on a reward platform fly to the orb counter: a few orb
// sprites, each carrying a portion of the amount, rising one second per 3000 points.

// The run's collected orbs: one sprite per orb up to three, otherwise three carrying a third each
// with the remainder on the last (7 fly as 2, 2 and 3). None for none.
std::vector<int> getCollectedOrbPortions(int collected);

// A reward platform's 20 orbs fly as four sprites of five.
std::vector<int> getRewardOrbPortions();

// Seconds an orb takes to rise by `rise` points; an orb that would have to sink arrives at once.
float getOrbFlightDuration(float rise);
