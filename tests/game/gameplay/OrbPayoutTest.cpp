/*
 * Checks the arithmetic of orb payouts: how an amount is split into portions, and how long orbs
 * fly for a given distance.
 */
#include "game/gameplay/OrbPayout.h"

#include <gtest/gtest.h>

#include <numeric>

using Portions = std::vector<int>;

TEST(OrbPayout, CollectedOrbsFlyInAtMostThreePortions)
{
    struct Case {
        int collected;
        Portions portions;
    };
    // From three orbs up, each portion gets a third and the last one also takes the remainder: 7
    // gives 2, 2 and 3. One or two orbs fly singly, and zero or less gives no portion.
    for (const Case& c : {Case{0, {}}, Case{-3, {}}, Case{1, {1}}, Case{2, {1, 1}}, Case{3, {1, 1, 1}},
                          Case{4, {1, 1, 2}}, Case{7, {2, 2, 3}}, Case{9, {3, 3, 3}}, Case{100, {33, 33, 34}}}) {
        EXPECT_EQ(getCollectedOrbPortions(c.collected), c.portions) << c.collected;
    }
}

TEST(OrbPayout, ARewardFliesAsFourPortionsOfFive)
{
    const Portions reward = getRewardOrbPortions();
    EXPECT_EQ(reward, (Portions{5, 5, 5, 5}));
    EXPECT_EQ(std::accumulate(reward.begin(), reward.end(), 0), 20);
}

TEST(OrbPayout, OrbsRiseOneSecondPerThreeThousandPoints)
{
    EXPECT_FLOAT_EQ(getOrbFlightDuration(3000.0f), 1.0f);
    // 1470 / 3000 is 0.49. A negative distance counts as none, so no negative duration comes out.
    EXPECT_FLOAT_EQ(getOrbFlightDuration(1470.0f), 0.49f);
    EXPECT_FLOAT_EQ(getOrbFlightDuration(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(getOrbFlightDuration(-200.0f), 0.0f);
}
