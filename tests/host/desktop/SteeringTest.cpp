#include "host/desktop/EnemyDodge.h"
#include "host/desktop/Steering.h"

#include "game/objects/Enemy.h"
#include "game/objects/Platform.h"
#include "game/objects/PowerUp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using desktop::FieldObject;
using desktop::PlayField;
using desktop::Steering;

// The climb as the game plays it on an 800-point-wide screen: the bot has just bounced off a
// platform at the height 226 and rises at the speed a bounce gives, so it can come down on
// platforms up to about 640 high. Platforms are 120 wide and 34 thick.
class SteeringTest : public testing::Test {
protected:
    SteeringTest()
    {
        field.width = 800.0f;
        field.height = 1420.0f;
        field.screenBottom = 0.0f;
        field.bot = {400.0f, 300.0f};
        field.botVelocityY = 290.0f;
        field.gravity = 98.0f;
        field.physicsSpeed = 4.2f;
        field.tiltSpeed = 2500.0f;
        field.frameTime = 1.0f / 60.0f;
    }

    // Each helper gives the object it added, to be told more of before anything else is added.
    FieldObject& platform(float left, float top, int type = Platform::STATIC)
    {
        FieldObject object;
        object.kind = FieldObject::Kind::PLATFORM;
        object.box = {left, top - 34.0f, 120.0f, 34.0f};
        object.platformType = type;
        object.hitVelocity = 290.0f;
        return add(object);
    }

    FieldObject& thing(FieldObject::Kind kind, float centreX, float centreY, const engine::Vec2& velocity = {})
    {
        FieldObject object;
        object.kind = kind;
        object.box = {centreX - 45.0f, centreY - 45.0f, 90.0f, 90.0f};
        object.velocity = velocity;
        object.powerUpType = kind == FieldObject::Kind::POWER_UP ? PowerUp::HORN : 0;
        return add(object);
    }

    FieldObject& add(FieldObject object)
    {
        object.id = reinterpret_cast<const void*>(field.objects.size() + 1);
        field.objects.push_back(object);
        ids.push_back(object.id);
        return field.objects.back();
    }

    // Which of the platforms added the steering chooses: its number in the order added, or -1.
    int chosen(const Steering::Plan& plan) const
    {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] == plan.platform) return static_cast<int>(i);
        }
        return -1;
    }

    PlayField field;
    std::vector<const void*> ids;
};

TEST_F(SteeringTest, HeadsForTheHighestPlatformWithinReach)
{
    platform(100.0f, 500.0f);
    platform(560.0f, 620.0f);
    platform(300.0f, 900.0f);
    const Steering::Plan plan = Steering().steer(field);
    EXPECT_EQ(chosen(plan), 1);
    ASSERT_TRUE(plan.landing.has_value());
    EXPECT_GE(plan.landing->x, 560.0f);
    EXPECT_LE(plan.landing->x, 680.0f);
    EXPECT_FLOAT_EQ(plan.tilt, 1.0f);
}

TEST_F(SteeringTest, NeverComesDownOnSpikes)
{
    struct Case {
        const char* name;
        bool firmPlatformUnderSpikes;
    } cases[] = {
        {"the highest platform has spikes", false},
        {"spikes above the highest firm platform, in the way down to it", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field.objects.clear();
        ids.clear();
        platform(100.0f, 500.0f);
        platform(560.0f, 630.0f, Platform::SPIKY);
        if (c.firmPlatformUnderSpikes) platform(560.0f, 590.0f);
        EXPECT_EQ(chosen(Steering().steer(field)), 0);
    }
}

TEST_F(SteeringTest, KeepsOutOfAnEnemysWayUnlessTheHornIsOn)
{
    platform(100.0f, 500.0f);
    platform(560.0f, 620.0f);
    thing(FieldObject::Kind::ENEMY, 620.0f, 720.0f);
    EXPECT_EQ(chosen(Steering().steer(field)), 0);

    field.powerUp = PowerUp::HORN;
    EXPECT_EQ(chosen(Steering().steer(field)), 1);
    // Once the horn's end is announced, enemies are to be feared again.
    field.powerUpEnding = true;
    EXPECT_EQ(chosen(Steering().steer(field)), 0);
}

TEST_F(SteeringTest, KeepsClearOfWhereACurvingEnemyComesBackAfterItsPass)
{
    // High above the flight, a curving enemy ends its pass beyond the left side: it is back at
    // once beyond the right side, a whole bend lower, beside the highest platform.
    platform(100.0f, 500.0f);
    platform(680.0f, 630.0f);
    thing(FieldObject::Kind::ENEMY, -47.0f, 1193.0f, {-169.0f, 227.0f}).motion = Enemy::CURVED;
    EXPECT_EQ(chosen(Steering().steer(field)), 0);
}

TEST_F(SteeringTest, TakesAPlatformUnderAnEnemyWhenTheBounceCanGetOutOfItsWay)
{
    // An enemy stands in the air over the highest platform, where the bounce off it rises: held
    // still the bot would meet it, but from the bounce it can steer away at once and come down
    // cleanly.
    platform(100.0f, 500.0f);
    platform(560.0f, 620.0f);
    thing(FieldObject::Kind::ENEMY, 620.0f, 960.0f);
    EXPECT_EQ(chosen(Steering().steer(field)), 1);
}

TEST_F(SteeringTest, DodgesAnEnemyThatPassesThroughItsRise)
{
    // The only platform lies straight above; an enemy crosses the bot's way up from the right.
    platform(340.0f, 560.0f);
    thing(FieldObject::Kind::ENEMY, 560.0f, 560.0f, {-400.0f, 0.0f});
    const Steering::Plan plan = Steering().steer(field);
    EXPECT_EQ(chosen(plan), 0);
    // It first gets out of the way instead of rising straight into the enemy's path.
    EXPECT_NE(plan.tilt, 0.0f);
}

TEST_F(SteeringTest, WithNoCleanWayTheDodgeKeepsOutOfTheWayOfAnEnemyComingAtTheBot)
{
    // At the top of its bounce in the middle of the screen.
    field.botVelocityY = 0.0f;
    const desktop::EnemyDodge alone(field, 20.0f, 25.0f);
    EXPECT_FLOAT_EQ(alone.bestTilt(1.0f, 1.5f), 1.0f);

    thing(FieldObject::Kind::ENEMY, 515.0f, 300.0f, {-300.0f, 0.0f});
    const desktop::EnemyDodge dodge(field, 20.0f, 25.0f);
    // Heading right meets it at once; going left keeps ahead of it.
    EXPECT_LT(dodge.clearFor(400.0f + field.tiltSpeed * field.frameTime, 300.0f, 0.0f, field.frameTime, 1.5f), 0.2f);
    EXPECT_LT(dodge.bestTilt(1.0f, 1.5f), 0.0f);
}

TEST_F(SteeringTest, StepsOnACrumblingPlatformOnlyWhenTheBounceOffItLeadsOn)
{
    // A firm platform low on the left, a crumbling one higher on the right, and the only way on
    // from it: a platform up on the left, under an enemy standing in the air above it.
    for (const bool enemyAboveTheWayOn : {false, true}) {
        SCOPED_TRACE(enemyAboveTheWayOn ? "an enemy above the way on" : "a clear way on");
        field.objects.clear();
        ids.clear();
        platform(100.0f, 400.0f);
        platform(560.0f, 620.0f, Platform::BREAKING);
        platform(160.0f, 960.0f);
        if (enemyAboveTheWayOn) thing(FieldObject::Kind::ENEMY, 220.0f, 1050.0f);
        // The crumbling step holds one bounce: with no clean way on from it the firm one is taken.
        EXPECT_EQ(chosen(Steering().steer(field)), enemyAboveTheWayOn ? 0 : 1);
    }
}

TEST_F(SteeringTest, FollowsASwingingPlatformAsItTurnsAtTheEdge)
{
    // Near the right edge and heading for it: it turns there and is back near the middle when
    // the bot comes down. One that passes across goes on out of the screen.
    for (const bool swings : {true, false}) {
        SCOPED_TRACE(swings ? "swinging" : "passing");
        field.objects.clear();
        ids.clear();
        FieldObject& mover = platform(640.0f, 560.0f, Platform::MOVING);
        mover.velocity = {300.0f, 0.0f};
        mover.swings = swings;
        const Steering::Plan plan = Steering().steer(field);
        ASSERT_TRUE(plan.landing.has_value());
        if (swings) {
            EXPECT_GT(plan.landing->x, 300.0f);
            EXPECT_LT(plan.landing->x, 560.0f);
        } else {
            EXPECT_GT(plan.landing->x, 760.0f);
        }
    }
}

TEST_F(SteeringTest, MeetsAPlatformWaitingBeyondASideOverThatSide)
{
    // A passing platform waits beyond the right side: the bot's centre goes no further than its
    // half width beyond that side (862) before it comes in at the left, so only from there can it
    // come down on it, whichever way round it heads there.
    for (const float startX : {700.0f, -40.0f}) {
        SCOPED_TRACE(startX);
        field.objects.clear();
        ids.clear();
        field.bot.x = startX;
        platform(800.0f, 560.0f, Platform::MOVING).box.size.width = 240.0f;
        const Steering::Plan plan = Steering().steer(field);
        EXPECT_EQ(chosen(plan), 0);
        ASSERT_TRUE(plan.landing.has_value());
        EXPECT_GT(plan.landing->x, 800.0f - Steering::FOOT_HALF_WIDTH);
        EXPECT_LE(plan.landing->x, 800.0f + Steering::BOT_HALF_WIDTH);
    }
    // Standing at the seam over it, the bot makes no move of a hair, which could take it across.
    field.bot.x = 800.0f + Steering::BOT_HALF_WIDTH - 0.25f;
    EXPECT_EQ(Steering().steer(field).tilt, 0.0f);
}

TEST_F(SteeringTest, TakesWhatLiesOnTheWay)
{
    // Two platforms alike on either side; the pickup above one decides, whichever side it is on.
    for (const float pickupX : {160.0f, 640.0f}) {
        SCOPED_TRACE(pickupX);
        field.objects.clear();
        ids.clear();
        platform(100.0f, 560.0f);
        platform(580.0f, 560.0f);
        thing(FieldObject::Kind::POWER_UP, pickupX, 640.0f);
        const Steering::Plan plan = Steering().steer(field);
        EXPECT_EQ(chosen(plan), pickupX < 400.0f ? 0 : 1);
    }
}

TEST_F(SteeringTest, CrossesTheEdgeWhenThatIsShorter)
{
    field.bot.x = 30.0f;
    platform(660.0f, 560.0f);
    EXPECT_LT(Steering().steer(field).tilt, 0.0f);

    // Leaving one side brings the bot in at the other: the screen and the bot's width around.
    EXPECT_FLOAT_EQ(desktop::wrappedDistance(30.0f, 720.0f, 800.0f), -234.0f);
    EXPECT_FLOAT_EQ(desktop::wrappedDistance(720.0f, 30.0f, 800.0f), 234.0f);
    EXPECT_FLOAT_EQ(desktop::wrappedDistance(300.0f, 500.0f, 800.0f), 200.0f);
}

TEST_F(SteeringTest, LettingGoLeadsWherePlatformsLeaveAGap)
{
    // Falling from high up: everything below but the strip between 470 and 590 is covered.
    field.bot = {150.0f, 1200.0f};
    field.botVelocityY = -100.0f;
    for (const float left : {-70.0f, 50.0f, 170.0f, 290.0f, 590.0f, 710.0f}) platform(left, 400.0f);
    EXPECT_GT(Steering().letGo(field).tilt, 0.0f);
    field.bot.x = 760.0f;
    EXPECT_LT(Steering().letGo(field).tilt, 0.0f);
}

TEST_F(SteeringTest, WithTheWingReachesForThePickupAbove)
{
    field.powerUp = PowerUp::WING;
    platform(600.0f, 560.0f);
    thing(FieldObject::Kind::ORB, 200.0f, 900.0f);
    const Steering::Plan plan = Steering().steer(field);
    EXPECT_LT(plan.tilt, 0.0f);
    EXPECT_FALSE(plan.landing.has_value());
}

} // namespace
