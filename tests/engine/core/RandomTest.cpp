/*
 * Pins down the seeded random functions: exact values for given seeds, bounds in either order, and
 * the limits of the ranges. The functions draw from one shared generator, so a test seeds it
 * before comparing sequences, and the number and order of draws matter.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using engine::randomInt;
using engine::randomReal;
using engine::seedRandom;

namespace {

// Reseeds on each call, so two calls with the same seed can be compared whichever runs first. The
// draw inside decltype is not evaluated and uses up no number.
template <typename Draw>
auto drawSeeded(unsigned int seed, int count, Draw draw)
{
    seedRandom(seed);
    std::vector<decltype(draw())> values;
    for (int i = 0; i < count; ++i) values.push_back(draw());
    return values;
}

} // namespace

// The values every system must draw from these seeds; a change here changes every seeded run.
TEST(RandomTest, SeededDrawsGiveTheSameValuesOnEverySystem)
{
    EXPECT_EQ(drawSeeded(1, 8, [] { return randomInt(0, 9); }), (std::vector<int>{5, 9, 4, 8, 3, 3, 1, 1}));
    EXPECT_EQ(drawSeeded(1, 4, [] { return randomReal(0.0f, 1.0f); }),
              (std::vector<float>{0.41702199f, 0.997184753f, 0.720324457f, 0.932557344f}));
    // The same underlying draws as above, stretched to the new bounds: 0.41702199 * 20 - 10 is
    // about -1.65956.
    EXPECT_EQ(drawSeeded(1, 4, [] { return randomReal(-10.0f, 10.0f); }),
              (std::vector<float>{-1.6595602f, 9.94369507f, 4.40648937f, 8.65114594f}));
    // This range has 2^32 values, a count that does not fit in 32 bits, so its width needs special
    // care.
    EXPECT_EQ(drawSeeded(22, 4, [] { return randomInt(INT_MIN, INT_MAX); }),
              (std::vector<int>{-1252152459, 867424388, -78679252, 990018496}));
    // A span just over half the engine's range: almost every other number is drawn again.
    EXPECT_EQ(drawSeeded(22, 6, [] { return randomInt(-1, INT_MAX); }),
              (std::vector<int>{895331188, 2068804395, 1806197091, 735133267, 1455409630, 1161929692}));
}

TEST(RandomTest, BoundsInEitherOrderAndEqualBounds)
{
    EXPECT_EQ(drawSeeded(5, 20, [] { return randomInt(9, 0); }), drawSeeded(5, 20, [] { return randomInt(0, 9); }));
    EXPECT_EQ(drawSeeded(5, 20, [] { return randomReal(1.0f, -1.0f); }),
              drawSeeded(5, 20, [] { return randomReal(-1.0f, 1.0f); }));
    // With equal bounds the only possible result is the bound itself.
    EXPECT_EQ(randomInt(7, 7), 7);
    EXPECT_EQ(randomReal(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, DrawsStayInTheirRange)
{
    seedRandom(3);
    bool sawMin = false;
    bool sawMax = false;
    // Integers include both ends, reals exclude the upper one. With five possible integers, 2000
    // draws are ample to meet both ends, and the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 2000; ++i) {
        const int value = randomInt(-2, 2);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 2);
        sawMin = sawMin || value == -2;
        sawMax = sawMax || value == 2;
        const float real = randomReal(0.25f, 0.5f);
        ASSERT_GE(real, 0.25f);
        ASSERT_LT(real, 0.5f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
}
