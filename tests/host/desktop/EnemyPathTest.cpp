#include "host/desktop/EnemyPath.h"

#include "game/objects/Enemy.h"

#include <gtest/gtest.h>

namespace {

using desktop::EnemyPath;
using desktop::FieldObject;

constexpr float WIDTH = 800.0f;

FieldObject enemy(int motion, float left, float bottom, float size, const engine::Vec2& velocity)
{
    FieldObject object;
    object.kind = FieldObject::Kind::ENEMY;
    object.motion = motion;
    object.box = {left, bottom, size, size};
    object.velocity = velocity;
    object.lowestSeenY = object.highestSeenY = bottom + size / 2.0f;
    return object;
}

TEST(EnemyPathTest, EachKindOfFlightIsFollowedAsItGoes)
{
    struct Case {
        const char* name;
        FieldObject enemy;
        float seconds;
        // Where the box is then: its left side, and its bottom.
        float left;
        float bottom;
    } cases[] = {
        // 683 points of swing: 600 + 200 goes 117 past the turn and comes back as far.
        {"a swinging flyer turns where its side meets the edge", enemy(Enemy::FLYING_LINEAR, 600.0f, 500.0f, 117.0f, {200.0f, 0.0f}),
         1.0f, 566.0f, 500.0f},
        {"a swinging flyer turns at the left edge too", enemy(Enemy::FLYING_LINEAR, 50.0f, 500.0f, 117.0f, {-200.0f, 0.0f}),
         0.5f, 50.0f, 500.0f},
        {"a crossing enemy goes straight on while on the screen", enemy(Enemy::LINEAR_RIGHT_END, 100.0f, 500.0f, 86.0f, {200.0f, 0.0f}),
         1.0f, 300.0f, 500.0f},
        // Half way over its pass of 886 points and bending down: a quarter more of the pass takes it
        // 400 * (0.75^3 - 0.5^3) lower.
        {"a curving enemy bends away with the cube of its pass", enemy(Enemy::CURVED, 357.0f, 500.0f, 86.0f, {221.5f, -1.0f}),
         1.0f, 578.5f, 500.0f - 400.0f * (0.421875f - 0.125f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Rect box = EnemyPath(c.enemy, WIDTH).boxAt(c.seconds);
        EXPECT_NEAR(box.getMinX(), c.left, 1.0f);
        EXPECT_NEAR(box.getMinY(), c.bottom, 1.0f);
    }
}

TEST(EnemyPathTest, OneBeyondTheFarSideIsBackAtTheNearSide)
{
    const FieldObject crossing = enemy(Enemy::LINEAR_RIGHT_END, 750.0f, 500.0f, 86.0f, {200.0f, 0.0f});
    const engine::Rect box = EnemyPath(crossing, WIDTH).boxAt(1.0f);
    // Anywhere from just off the left side to as far as it could have come since.
    EXPECT_LE(box.getMinX(), -86.0f);
    EXPECT_GE(box.getMaxX(), 100.0f);
    EXPECT_LT(box.getMaxX(), 400.0f);
}

TEST(EnemyPathTest, ABobbingEnemyKeepsToTheHeightsItWasSeenAt)
{
    FieldObject bobbing = enemy(Enemy::FLYING_UP_DOWN, 300.0f, 1008.5f, 73.0f, {0.0f, 90.0f});
    bobbing.lowestSeenY = 1000.0f;
    bobbing.highestSeenY = 1090.0f;
    const engine::Rect box = EnemyPath(bobbing, WIDTH).boxAt(2.0f);
    EXPECT_LE(box.getMinY(), 1000.0f - 36.5f);
    EXPECT_GE(box.getMaxY(), 1090.0f + 36.5f);
    // Not flown on for the whole two seconds.
    EXPECT_LT(box.getMaxY(), 1045.0f + 36.5f + 90.0f);
    EXPECT_FLOAT_EQ(box.getMinX(), 300.0f);
}

TEST(EnemyPathTest, OneSeenTurningAtBothEndsIsFollowedUpAndDown)
{
    // Halfway up a bob between the centre heights 1000 and 1090, rising 90 points a second.
    FieldObject bobbing = enemy(Enemy::FLYING_UP_DOWN, 300.0f, 1008.5f, 73.0f, {0.0f, 90.0f});
    bobbing.lowestSeenY = 1000.0f;
    bobbing.highestSeenY = 1090.0f;
    bobbing.wholeBobSeen = true;
    const struct {
        float seconds;
        float centreY;
    } cases[] = {{0.5f, 1090.0f}, {1.0f, 1045.0f}, {1.5f, 1000.0f}, {2.25f, 1067.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const engine::Rect box = EnemyPath(bobbing, WIDTH).boxAt(c.seconds);
        EXPECT_NEAR(box.getMidY(), c.centreY, 0.01f);
        EXPECT_FLOAT_EQ(box.size.height, 73.0f);
    }
}

TEST(EnemyPathTest, OneWaitingBeyondASideMaySetOffAtAnyMoment)
{
    const FieldObject waiting = enemy(Enemy::LINEAR_RIGHT_END, -86.0f, 500.0f, 86.0f, {});
    EXPECT_TRUE(EnemyPath(waiting, WIDTH).isWaiting());
    const engine::Rect box = EnemyPath(waiting, WIDTH).boxAt(1.0f);
    EXPECT_FLOAT_EQ(box.getMinX(), -86.0f);
    EXPECT_FLOAT_EQ(box.getMaxX(), EnemyPath::WAITING_SPEED);
}

} // namespace
