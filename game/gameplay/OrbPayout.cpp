/*
 * Splits orb amounts into whole-number portions, one per flying sprite, and turns a rise into a
 * flight time; the functions share no state.
 */
#include "game/gameplay/OrbPayout.h"

#include <algorithm>

namespace {

constexpr int MOST_SPRITES = 3;
constexpr int REWARD_SPRITES = 4;
constexpr int REWARD_PORTION = 5;
constexpr float POINTS_PER_SECOND = 3000.0f;

} // namespace

std::vector<int> getCollectedOrbPortions(int collected)
{
    if (collected <= 0) return {};
    if (collected <= MOST_SPRITES) return std::vector<int>(static_cast<std::size_t>(collected), 1);
    std::vector<int> portions(MOST_SPRITES, collected / MOST_SPRITES);
    // The division above drops 0 to 2 orbs: 11 gives 3, 3, 3, and the last becomes 5.
    portions.back() += collected % MOST_SPRITES;
    return portions;
}

std::vector<int> getRewardOrbPortions()
{
    return std::vector<int>(REWARD_SPRITES, REWARD_PORTION);
}

float getOrbFlightDuration(float rise)
{
    return std::max(0.0f, rise / POINTS_PER_SECOND);
}
