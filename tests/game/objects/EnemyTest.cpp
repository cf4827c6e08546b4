/*
 * Describes enemies as layers of a small stage map, creates them from that map and follows their
 * motion frame by frame. A test builds properties with enemyLayer, writeStage loads them, and
 * Enemy::create then reads the layer, so the map must be written first. The expected positions
 * rest on two rules: a speed of 1 means 9 points a second, and an action makes its first step one
 * frame after it starts, which is why many runs are a frame longer than the time they cover. The
 * screen is 800 points wide, and passes start and end just outside it.
 */
#include "ObjectTest.h"

#include "game/data/StageHelper.h"
#include "game/objects/Enemy.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace objects_test;

namespace {

std::vector<Property> enemyLayer(const std::string& texture, const std::string& subType, std::vector<Property> more)
{
    // The three shared properties come first, and `more` adds the motion settings of the sub type
    // under test.
    std::vector<Property> properties{text("Type", "enemy"), text("Texture", texture), text("Sub Type", subType)};
    properties.insert(properties.end(), more.begin(), more.end());
    return properties;
}

class EnemyTest : public ObjectTest {
protected:
    Enemy* addEnemy(const std::vector<Property>& properties, const engine::Vec2& corner = {300.0f, 500.0f}, bool hat = false)
    {
        // Each call replaces the loaded stage, and the enemy is always the first object of its
        // only layer. Enemies added earlier stay in the scene.
        writeStage(properties, corner);
        Enemy* const enemy = Enemy::create(1, 1, 0, 0, hat);
        EXPECT_NE(enemy, nullptr);
        if (enemy) scene->addChild(enemy);
        return enemy;
    }

    static std::string currentAnimation(const Enemy& enemy)
    {
        const auto entry = enemy.getCurrent(0);
        return entry ? entry->getAnimationName() : "";
    }
};

} // namespace

TEST_F(EnemyTest, SubTypesGiveTheMotionCodes)
{
    const struct {
        const char* subType;
        int type;
    } cases[] = {{"linear_left_end", Enemy::LINEAR_LEFT_END}, {"linear_right_end", Enemy::LINEAR_RIGHT_END},
                 {"curved", Enemy::CURVED},                   {"flying_linear", Enemy::FLYING_LINEAR},
                 {"flying_up_down", Enemy::FLYING_UP_DOWN}};
    std::vector<MapLayer> layers;
    // One layer for each sub type, in the order of the cases, so that the layer index below also
    // picks the expected code.
    for (const auto& c : cases) layers.push_back({enemyLayer("enemy_spiral.png", c.subType, {real("Speed", 10.0)}), {{0, 0}}});
    writeStage(layers);
    for (int layer = 0; layer < 5; ++layer) {
        const Enemy* const enemy = Enemy::create(1, 1, layer, 0, false);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->getType(), cases[layer].type);
        EXPECT_TRUE(enemy->getAlive());
        EXPECT_FALSE(enemy->getWearCoonhat());
    }
}

TEST_F(EnemyTest, BrokenLayersMakeNoEnemy)
{
    // The layers fail in different places: a sub type outside the five known ones, texture names
    // that lead to no usable skeleton, and no texture property at all. Creation answers with null
    // in each case, so a caller has to test the result.
    writeStage({
        {enemyLayer("enemy_spiral.png", "zigzag", {}), {{0, 0}}},
        {enemyLayer("enemy_none.png", "curved", {}), {{0, 0}}},
        {enemyLayer("png", "curved", {}), {{0, 0}}},
        {enemyLayer("", "curved", {}), {{0, 0}}},
        {{text("Sub Type", "curved")}, {{0, 0}}},
    });
    for (int layer = 0; layer < 5; ++layer) EXPECT_EQ(Enemy::create(1, 1, layer, 0, false), nullptr) << layer;
}

TEST_F(EnemyTest, SkeletonFollowsTheTextureAndTheHat)
{
    EXPECT_EQ(Enemy::getSkeletonFile("enemy_winged.png", true, ".skel"), "spine/enemy_winged_coonhat.skel");
    EXPECT_EQ(Enemy::getSkeletonFile("enemy_winged.png", false, ".atlas"), "spine/enemy_winged.atlas");
    // A name without an extension leaves nothing between the folder and the suffix.
    EXPECT_EQ(Enemy::getSkeletonFile("abc", false, ".skel"), "spine/.skel");
    for (const bool hat : {false, true}) {
        for (const char* texture : {"enemy_winged.png", "enemy_spiral.png"}) {
            Enemy* const enemy = addEnemy(enemyLayer(texture, "flying_up_down", {}), {300.0f, 500.0f}, hat);
            ASSERT_NE(enemy, nullptr);
            EXPECT_EQ(enemy->getWearCoonhat(), hat);
            // The hat is a slot of the skeleton itself, so its presence tells which of the two
            // files was loaded.
            EXPECT_EQ(enemy->findSlot("hat") != nullptr, hat) << texture;
            EXPECT_EQ(currentAnimation(*enemy), "flying");
        }
    }
}

TEST_F(EnemyTest, BodiesAreCentredOnTheEnemy)
{
    // Winged: the outline in units of the width, inside its 117 x 73 box.
    Enemy* const winged = addEnemy(enemyLayer("enemy_winged.png", "flying_up_down", {}), {300.0f, 500.0f});
    EXPECT_EQ(winged->getContentSize(), engine::Size(117.0f, 73.0f));
    // The map gives the lower-left corner and the enemy stands on its centre: 300 + 117 / 2 is
    // 358.5 and 500 + 73 / 2 is 536.5.
    EXPECT_EQ(winged->getPosition(), engine::Vec2(358.5f, 536.5f));
    EXPECT_FLOAT_EQ(winged->getPosY(), 536.5f);
    engine::PhysicsBody* body = winged->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    // The body stands at the enemy's position plus half its size plus this offset: 358.5 + 58.5 -
    // 117 is 300, the lower-left corner, from which the outline is measured.
    EXPECT_EQ(body->getPositionOffset(), engine::Vec2(-117.0f, -73.0f));
    const engine::PhysicsShape& polygon = *body->getShapes().at(0);
    EXPECT_EQ(polygon.getType(), engine::PhysicsShape::Type::POLYGON);
    const std::vector<engine::Vec2> outline = StageHelper::getInstance()->getPolygonOfTexture("enemy_winged.png");
    EXPECT_EQ(polygon.getPoints().size(), outline.size());
    for (const engine::Vec2& point : outline) {
        // Both axes scale by the width, not y by the height of 73. The points are searched for in
        // any order, so the test does not depend on how the shape arranges them.
        const engine::Vec2 expected = point * 117.0f;
        EXPECT_TRUE(std::any_of(polygon.getPoints().begin(), polygon.getPoints().end(),
                                [&expected](const engine::Vec2& p) { return std::abs(p.x - expected.x) < 1e-3f && std::abs(p.y - expected.y) < 1e-3f; }));
    }

    // Any other texture: a circle of radius 43 around the origin.
    Enemy* const round = addEnemy(enemyLayer("enemy_spiral.png", "flying_up_down", {}), {300.0f, 500.0f});
    EXPECT_EQ(round->getContentSize(), engine::Size(86.0f, 86.0f));
    EXPECT_EQ(round->getPosition(), engine::Vec2(343.0f, 543.0f));
    body = round->getPhysicsBody();
    // Here the offset just cancels half the size, 343 + 43 - 43, so the circle's centre falls on
    // the enemy. The body's position is read after a frame has run.
    EXPECT_EQ(body->getPositionOffset(), engine::Vec2(-43.0f, -43.0f));
    const engine::PhysicsShape& circle = *body->getShapes().at(0);
    EXPECT_EQ(circle.getType(), engine::PhysicsShape::Type::CIRCLE);
    EXPECT_FLOAT_EQ(circle.getRadius(), 43.0f);
    runFrames(1);
    EXPECT_NEAR(body->getPosition().x, 343.0f, 1e-3f);
    EXPECT_NEAR(body->getPosition().y, 543.0f, 1e-3f);

    for (const Enemy* enemy : {winged, round}) {
        const engine::PhysicsBody* const b = enemy->getPhysicsBody();
        // A living enemy is moved by its actions and not by forces; only its death makes the body
        // dynamic.
        EXPECT_FALSE(b->isDynamic());
        EXPECT_EQ(b->getWorld(), world);
        EXPECT_EQ(b->getCategoryBitmask(), 1);
        EXPECT_EQ(b->getCollisionBitmask(), 2);
        EXPECT_EQ(b->getContactTestBitmask(), -1);
    }
}

TEST_F(EnemyTest, LinearEnemyAtSpeed100CrossesIn886Over900Seconds)
{
    Enemy* const enemy = addEnemy(enemyLayer("enemy_spiral.png", "linear_left_end", {real("Speed", 100.0), real("Delay", 0.5)}));
    const float posY = enemy->getPosY();
    // 800 + 43: the enemy waits with its left edge on the right edge of the screen. A full pass is
    // 800 + 86, or 886 points.
    EXPECT_EQ(enemy->getPositionX(), 843.0f);
    // The animation speeds up with the travel: 100 / 10.
    EXPECT_FLOAT_EQ(enemy->getTimeScale(), 10.0f);
    EXPECT_EQ(currentAnimation(*enemy), "spinning");
    EXPECT_TRUE(enemy->getCurrent(0)->isLoop());

    // The pass waits 0.5 s (the action's first step comes a frame after it starts), then moves at
    // 900 points a second; 886 / 900 s later the enemy is back off the right edge.
    runFrames(31);
    EXPECT_EQ(enemy->getPositionX(), 843.0f);
    // Pushed off its line on purpose, to show at the end that a new pass restores the height as
    // well.
    enemy->setPositionY(posY + 40.0f);
    // 30 frames are half a second, so 450 points at 900 a second.
    runFrames(30);
    EXPECT_NEAR(enemy->getPositionX(), 843.0f - 450.0f, 1e-2f);
    runFrames(29);
    EXPECT_NEAR(enemy->getPositionX(), 843.0f - 885.0f, 1e-2f);
    // 59 frames have covered 885 of the 886 points. The next would reach 900, so the pass ends and
    // the enemy is back at its start.
    runFrames(1);
    EXPECT_EQ(enemy->getPositionX(), 843.0f);
    EXPECT_EQ(enemy->getPositionY(), posY);
}

TEST_F(EnemyTest, LinearEnemyFromTheLeftWaitsForItsStartDelay)
{
    Enemy* const enemy =
        addEnemy(enemyLayer("enemy_winged.png", "linear_right_end", {real("Speed", 50.0), real("Start Delay", 1.0)}));
    // Half the width of 117 outside the left edge.
    EXPECT_EQ(enemy->getPositionX(), -58.5f);
    runSeconds(1.0);
    EXPECT_EQ(enemy->getPositionX(), -58.5f);
    // One frame for the action's first step and 30 of travel: at speed 50, 450 points a second
    // give 225 in half a second.
    runFrames(31);
    EXPECT_NEAR(enemy->getPositionX(), -58.5f + 225.0f, 1e-2f);
    EXPECT_FLOAT_EQ(enemy->getTimeScale(), 5.0f);
}

TEST_F(EnemyTest, CurvedPassAdvancesEvenlyAndBendsAtTheEnd)
{
    const engine::Vec2 corner{300.0f, 600.0f};
    Enemy* const enemy = addEnemy(enemyLayer("enemy_spiral.png", "curved",
                                             {text("Curve To", "top-right"), real("Speed", 100.0), real("Start Delay", 0.5),
                                              real("Delay", 0.25)}),
                                  corner);
    const float posY = enemy->getPosY();
    // Until the start delay has passed it stays where it was placed.
    runFrames(30);
    EXPECT_EQ(enemy->getPosition(), engine::Vec2(343.0f, 643.0f));
    runFrames(1);
    EXPECT_EQ(enemy->getPosition(), engine::Vec2(-43.0f, posY));
    // The pass: 1.5 x 886 points of path time at 900 points a second.
    const double passTime = 886.0 * 1.5 / 900.0;
    runSeconds(0.25);
    // The pass lasts 88.6 frames at about 10 points each, and half of it rounds to 44. Halfway is
    // -43 + 443 = 400, and the tolerance of 12 allows for little more than a frame.
    runFrames(static_cast<int>(std::lround(passTime / 2.0 * 60.0)));
    EXPECT_NEAR(enemy->getPositionX(), 400.0f, 12.0f);
    EXPECT_GT(enemy->getPositionY(), posY);
    // Under 200 points of climb at the middle but over 350 near the end: the path is not a
    // straight line.
    EXPECT_LT(enemy->getPositionY(), posY + 200.0f);
    // 43 more frames make 87 of the 88.6, just before the end. The two after that pass it and
    // start the next round.
    runFrames(static_cast<int>(passTime / 2.0 * 60.0) - 1);
    EXPECT_GT(enemy->getPositionX(), 800.0f);
    EXPECT_GT(enemy->getPositionY(), posY + 350.0f);
    runFrames(2);
    EXPECT_EQ(enemy->getPosition(), engine::Vec2(-43.0f, posY));
}

TEST_F(EnemyTest, CurvedEnemyTowardsAnUnknownCornerStaysWherePlaced)
{
    Enemy* const enemy = addEnemy(
        enemyLayer("enemy_winged.png", "curved", {text("Curve To", "middle"), real("Speed", 100.0), real("Start Delay", 0.2)}));
    const engine::Vec2 placed = enemy->getPosition();
    // Long enough for the start delay and a whole pass, had there been one. The enemy still plays
    // its animation.
    runSeconds(3.0);
    EXPECT_EQ(enemy->getPosition(), placed);
    EXPECT_EQ(currentAnimation(*enemy), "spinning");
}

TEST_F(EnemyTest, FlyingLinearReachesTheLeftEdgeThenSwings)
{
    Enemy* const enemy = addEnemy(enemyLayer("enemy_spiral.png", "flying_linear", {real("Speed", 100.0)}), {257.0f, 500.0f});
    // Centre at 300: its left edge, at 257, reaches 0 in 257 / 900 s.
    EXPECT_EQ(currentAnimation(*enemy), "flying");
    EXPECT_FLOAT_EQ(enemy->getTimeScale(), 1.0f);
    // The centre swings between 43 and 757, where the enemy touches the edges.
    const double span = 800.0 - 86.0;
    for (int frame = 1; frame <= 180; ++frame) {
        runFrames(1);
        const double t = (frame - 1) / 60.0;
        const double toEdge = 257.0 / 900.0;
        // The distance since the left edge is folded into one round trip of 1428 points. At t =
        // 1.5 it is 1350 - 257 = 1093, more than the span of 714, so the enemy is on its way back
        // at 43 + 1428 - 1093 = 378.
        const double travelled = std::fmod(std::max(t - toEdge, 0.0) * 900.0, 2.0 * span);
        const double expected = t < toEdge ? 300.0 - 900.0 * t : 43.0 + (travelled <= span ? travelled : 2.0 * span - travelled);
        ASSERT_NEAR(enemy->getPositionX(), expected, 0.05) << frame;
    }
}

TEST_F(EnemyTest, FlyingUpDownBobsByItsHeight)
{
    // The sign of the height gives the direction, so -90 bobs downwards from the starting place.
    Enemy* const enemy =
        addEnemy(enemyLayer("enemy_spiral.png", "flying_up_down", {real("Speed", 20.0), real("Height", -90.0)}));
    const float posY = enemy->getPosY();
    // 180 points a second: down 90 in half a second, back up in another.
    float lowest = posY;
    // One frame to start and 60 for the round trip; the lowest point falls in the middle, so it is
    // tracked along the way.
    for (int frame = 0; frame < 61; ++frame) {
        runFrames(1);
        lowest = std::min(lowest, enemy->getPositionY());
        EXPECT_NEAR(enemy->getPositionX(), 343.0f, 1e-3f);
    }
    EXPECT_NEAR(lowest, posY - 90.0f, 1e-2f);
    EXPECT_NEAR(enemy->getPositionY(), posY, 1e-2f);
}

TEST_F(EnemyTest, EnemiesWithoutATravelSpeedStandStill)
{
    const char* const subTypes[] = {"linear_left_end", "curved", "flying_linear", "flying_up_down"};
    for (const char* subType : subTypes) {
        // Zero, a negative number and a value of the wrong type must all count as no speed, and
        // the negative delays must not set anything moving either.
        for (const Property& speed : {real("Speed", 0.0), real("Speed", -5.0), text("Speed", "quick")}) {
            Enemy* const enemy = addEnemy(enemyLayer("enemy_spiral.png", subType,
                                                     {speed, text("Curve To", "top-left"), real("Height", 50.0),
                                                      real("Start Delay", -1.0), real("Delay", -2.0)}));
            const engine::Vec2 placed = enemy->getPosition();
            runFrames(30);
            EXPECT_EQ(enemy->getPosition(), placed) << subType << " " << speed.json;
            // A tenth of -5 would run the animation backwards.
            EXPECT_GE(enemy->getTimeScale(), 0.0f);
        }
    }
}

TEST_F(EnemyTest, DeathTurnsOverRisesAndFallsOffTheScreen)
{
    Enemy* const enemy = addEnemy(enemyLayer("enemy_winged.png", "flying_linear", {real("Speed", 30.0)}), {300.0f, 900.0f});
    runFrames(10);
    enemy->showDeathAnimation();
    EXPECT_FALSE(enemy->getAlive());
    EXPECT_EQ(currentAnimation(*enemy), "death");
    EXPECT_FALSE(enemy->getCurrent(0)->isLoop());
    EXPECT_EQ(enemy->getNumberOfRunningActions(), 0u);
    // The call itself only schedules the change of the body; the next frame carries it out and
    // removes the schedule.
    EXPECT_TRUE(enemy->isScheduled("fall anim"));
    const float x = enemy->getPositionX();
    const float y = enemy->getPositionY();
    // A second death during the first must not start it over: the timings below hold for a single
    // one.
    enemy->showDeathAnimation();

    runFrames(1);
    engine::PhysicsBody* const body = enemy->getPhysicsBody();
    EXPECT_TRUE(body->isDynamic());
    EXPECT_FALSE(enemy->isScheduled("fall anim"));
    runFrames(1);
    // The fling starts at 250 points a second upwards, and gravity has already taken a little of
    // it.
    EXPECT_GT(body->getVelocity().y, 200.0f);
    // The fall takes H x 0.14285715 / 100 s, fading in its last 0.8 s.
    const double fallTime = SCREEN_HEIGHT * 0.14285715 / 100.0;
    // The whole fall takes about 2.03 s and the fade begins at about 1.23 s, so by now the turn is
    // complete and the enemy still fully opaque.
    runSeconds(0.8);
    EXPECT_FLOAT_EQ(enemy->getRotation(), 180.0f);
    EXPECT_EQ(enemy->getOpacity(), 255);
    runSeconds(fallTime - 0.8);
    EXPECT_EQ(enemy->getOpacity(), 0);
    EXPECT_NEAR(enemy->getPositionX(), x, 1.0f);
    // A screen height down, less what the fling up gained against the world's gravity.
    const double fling = 250.0 * fallTime + 0.5 * engine::PhysicsWorld::DEFAULT_GRAVITY_Y * fallTime * fallTime;
    EXPECT_NEAR(enemy->getPositionY(), y - SCREEN_HEIGHT + fling, 20.0);
    EXPECT_LT(enemy->getPositionY(), 0.0f);
    // The animation leaves the enemy in the scene, so taking it out is up to others.
    EXPECT_EQ(enemy->getParent(), scene);
}
