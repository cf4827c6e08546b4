/*
 * Pins how a stored number narrows: past the float range it becomes a signed infinity, and above
 * the int range it stops at the largest int.
 */
#include "engine/core/Value.h"

#include <gtest/gtest.h>

#include <limits>

using engine::Value;

TEST(Value, NumbersBeyondAFloatReadAsItsInfinities)
{
    const float infinity = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Value(1e300).asFloat(), infinity);
    EXPECT_EQ(Value(-1e300).asFloat(), -infinity);
    EXPECT_EQ(Value("1e39").asFloat(), infinity);
    EXPECT_EQ(Value(3e9).asFloat(), 3e9f);
    EXPECT_EQ(Value(1e300).asInt(), std::numeric_limits<int>::max());
}
