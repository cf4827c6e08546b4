/*
 * Checks how a physics body and its node keep each other in place. A step of the world moves a
 * dynamic body and writes the result to its node in the parent's coordinates; moving the node or
 * the layer above it carries the body the other way. Bodies join the world when their node enters
 * the scene and leave with it. The tests advance the world by hand, except for the last, where the
 * Director's frames drive it until automatic stepping is switched off.
 */
#include "engine/core/RefPtr.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <limits>

using namespace physics_test;

namespace {

using BodyFollowsNodeTest = PhysicsTest;

// Distance fallen from rest after `frames` game frames under the game's gravity.
float fallAfter(int frames)
{
    // The simulation integrates velocity before position, one step at a time.
    const double dt = FRAME * PHYSICS_SPEED;
    double velocity = 0.0;
    double fallen = 0.0;
    // Distance grows by the velocity from before this frame's gravity, so the first frame adds
    // nothing. After n frames the sum is 98 * dt * dt * n * (n - 1) / 2, which for 20 frames is
    // 190 times 98 * dt * dt.
    for (int i = 0; i < frames; ++i) {
        fallen += velocity * dt;
        velocity += 98.0 * dt;
    }
    return static_cast<float>(fallen);
}

TEST_F(BodyFollowsNodeTest, StaticBodyInAScrollingLayerReportsContactsAtItsNewWorldPlace)
{
    // The bot hangs still outside the play layer; an orb of the play layer starts 500 above it.
    Layer* const playLayer = Layer::create();
    scene->addChild(playLayer);
    Node* const bot = addBot(scene, {400, 500});
    // Without gravity the bot keeps its place, so only the scrolling of the layer can bring the
    // two together.
    bot->getPhysicsBody()->setGravityEnabled(false);
    Node* const orb = addOrb(playLayer, {400, 1000});

    stepFrames(5);
    ASSERT_TRUE(seen.empty());

    // The layer scrolls down, as the camera follows a climbing bot.
    for (int frame = 0; frame < 60 && seen.empty(); ++frame) {
        // Sixty frames of 10 units cover 600, more than the 500 between the two. The orb may sink
        // up to one such step into the outline before the contact is noticed, which is why the
        // height below is allowed to be off by 11.
        playLayer->setPositionY(playLayer->getPositionY() - 10.0f);
        stepFrames(1);
    }
    // Must stop the test on a failure, because the lines below read the first contact.
    ASSERT_EQ(contactsBetween(bot, orb), 1);
    // The orb met the top of the bot's outline, 74 above its origin.
    EXPECT_NEAR(seen.front().point.y, 574.0f, 11.0f);
    EXPECT_NEAR(seen.front().point.x, 400.0f, 1.0f);
    EXPECT_NEAR(orb->getPhysicsBody()->getPosition().y, 1000.0f + playLayer->getPositionY(), 1e-3f);
    // Only the layer moved: the body follows in world coordinates while the node's own position
    // stays exactly as it was set.
    EXPECT_EQ(orb->getPositionY(), 1000.0f);
}

struct ParentCase {
    const char* name;
    Vec2 parentPosition;
    float parentScale;
};

class MotionWriteBackTest : public PhysicsTest, public testing::WithParamInterface<ParentCase> {};

// A dynamic body's motion reaches its node in the parent's coordinates.
TEST_P(MotionWriteBackTest, FallIsWrittenBackInTheParentsCoordinates)
{
    const ParentCase& c = GetParam();
    Layer* const playLayer = Layer::create();
    playLayer->setPosition(c.parentPosition);
    playLayer->setScale(c.parentScale);
    scene->addChild(playLayer);
    Node* const bot = addBot(playLayer, {400, 1500});

    stepFrames(20);

    EXPECT_NEAR(bot->getPositionX(), 400.0f, 1e-3f);
    // The fall is measured in world units, so the node's share is divided by the parent's scale:
    // at scale 2 the node moves half as far as the body.
    EXPECT_NEAR(bot->getPositionY(), 1500.0f - fallAfter(20) / c.parentScale, 0.05f);
    // The body's position is the point (62, 74) of the node's own space, so this conversion takes
    // in the parent's offset and scale as well.
    const Vec2 origin = bot->convertToWorldSpace({62, 74});
    EXPECT_NEAR(bot->getPhysicsBody()->getPosition().x, origin.x, 0.05f);
    EXPECT_NEAR(bot->getPhysicsBody()->getPosition().y, origin.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Parents, MotionWriteBackTest,
                         testing::Values(ParentCase{"InPlace", {0, 0}, 1.0f},
                                         ParentCase{"ScrolledDown", {0, -1000}, 1.0f},
                                         ParentCase{"Scaled", {50, -200}, 2.0f}),
                         [](const testing::TestParamInfo<ParentCase>& param) { return param.param.name; });

TEST_F(BodyFollowsNodeTest, BodyJoinsAtItsNodesPlaceAndLeavesWithIt)
{
    Layer* const playLayer = Layer::create();
    playLayer->setPosition(0, -300);
    scene->addChild(playLayer);
    Node* const orb = addOrb(playLayer, {120, 900});
    PhysicsBody* const body = orb->getPhysicsBody();
    EXPECT_EQ(body->getWorld(), world);
    // The body joins at the world place of its node, 900 - 300 = 600, and not at the node's local
    // position.
    EXPECT_EQ(body->getPosition(), (Vec2{120, 600}));

    // Keeps the orb alive while it is between parents.
    const RefPtr<Node> keep(orb);
    orb->removeFromParentAndCleanup(false);
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_TRUE(world->getBodies().empty());
    Node* const detached = Node::create();
    detached->addChild(orb);
    // Having a parent is not enough: the body joins again only when the whole branch enters the
    // scene.
    EXPECT_EQ(body->getWorld(), nullptr);
    scene->addChild(detached);
    EXPECT_EQ(body->getWorld(), world);
}

TEST_F(BodyFollowsNodeTest, NodeMovedBetweenStepsCarriesItsDynamicBody)
{
    Node* const bot = addBot(scene, {400, 800});
    bot->getPhysicsBody()->setVelocity({0, 300});
    stepFrames(3);
    const Vec2 velocity = bot->getPhysicsBody()->getVelocity();

    // Wrapping round the screen edge is a jump of the node, not of the velocity.
    bot->setPositionX(-62.0f);
    stepFrames(1);
    // The body's origin lies 62 to the right of the node's position, so a node at -62 puts it at
    // 0.
    EXPECT_NEAR(bot->getPhysicsBody()->getPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(bot->getPositionX(), -62.0f, 1e-3f);
    // One step of gravity is the only change allowed to the vertical velocity read before the
    // jump.
    EXPECT_NEAR(bot->getPhysicsBody()->getVelocity().y, velocity.y - 98.0f * FRAME * PHYSICS_SPEED, 1e-3f);
}

TEST_F(BodyFollowsNodeTest, BodyMadeDynamicFallsAndKeepsTheVelocityGivenWhileStatic)
{
    PhysicsBody* const body = PhysicsBody::createCircle(43.0f, PhysicsMaterial{}, {-43.0f, -43.0f});
    body->setDynamic(false);
    useObjectBitmasks(body);
    Node* const enemy = addBodyNode(scene, {86, 86}, {400, 700}, body);
    stepFrames(10);
    // Compared exactly, because a static body must not be moved at all, not even by rounding.
    ASSERT_EQ(enemy->getPositionY(), 700.0f);

    body->setDynamic(true);
    body->setVelocity({0, 250});
    stepFrames(1);
    EXPECT_TRUE(body->isDynamic());
    EXPECT_NEAR(body->getVelocity().y, 250.0f - 98.0f * FRAME * PHYSICS_SPEED, 1e-3f);
    EXPECT_GT(enemy->getPositionY(), 700.0f);

    stepFrames(120);
    EXPECT_LT(enemy->getPositionY(), 0.0f);
    EXPECT_NEAR(enemy->getPositionX(), 400.0f, 1e-3f);
}

TEST_F(BodyFollowsNodeTest, StaticBodyIgnoresGravityAndKeepsItsVelocityForLater)
{
    PhysicsBody* const body = PhysicsBody::createBox({63, 63});
    body->setDynamic(false);
    // A static body stores its velocity without being moved by it, so after 30 frames both the
    // place and the stored value must be exactly the same.
    body->setVelocity({5, 7});
    Node* const pickup = addBodyNode(scene, {63, 63}, {100, 100}, body);
    stepFrames(30);
    EXPECT_EQ(pickup->getPosition(), (Vec2{100, 100}));
    EXPECT_EQ(body->getVelocity(), (Vec2{5, 7}));
}

TEST_F(BodyFollowsNodeTest, GravityCanBeTurnedOffPerBodyAndSetPerWorld)
{
    Node* const floating = addBot(scene, {200, 800});
    floating->getPhysicsBody()->setGravityEnabled(false);
    Node* const sideways = addBot(scene, {600, 800});
    // Changed after both bots have joined, so it must act on bodies already in the world. It has
    // no vertical part, so the second bot drifts in x and keeps its height.
    world->setGravity({10, 0});
    stepFrames(20);
    EXPECT_EQ(floating->getPosition(), (Vec2{200, 800}));
    EXPECT_GT(sideways->getPositionX(), 600.0f);
    EXPECT_NEAR(sideways->getPositionY(), 800.0f, 1e-3f);
}

TEST_F(BodyFollowsNodeTest, TheWorldStandsStillForAZeroOrBrokenStep)
{
    Node* const bot = addBot(scene, {400, 800});
    // NaN compares false with everything, so a test for dt <= 0 alone would let it through, and
    // infinity passes that test as well. One such step would spoil positions and velocities for
    // good.
    for (const float dt : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        world->step(dt);
    }
    EXPECT_EQ(bot->getPosition(), (Vec2{400, 800}));
    EXPECT_EQ(bot->getPhysicsBody()->getVelocity(), Vec2{});
}

TEST(PhysicsWorldStepping, TheWorldStepsItselfEachFrameUntilTheGameTakesOver)
{
    // Built without the physics fixture, since the world has to keep its automatic stepping here.
    // The test therefore resets the Director itself at the end.
    Scene* const scene = Scene::createWithPhysics();
    PhysicsBody* const body = PhysicsBody::createCircle(10.0f);
    Node* const ball = Node::create();
    ball->setPhysicsBody(body);
    ball->setPosition(100, 500);
    scene->addChild(ball);
    Director& director = Director::getInstance();
    director.runWithScene(scene);

    // The scene enters in the first frame and the world steps in the same frame.
    for (int i = 0; i < 10; ++i) director.runFrame(FRAME);
    EXPECT_EQ(body->getWorld(), scene->getPhysicsWorld());
    // Ten frames must make exactly ten steps, the first one included. PHYSICS_SPEED is absent
    // because the world steps by the plain frame time.
    EXPECT_NEAR(body->getVelocity().y, -98.0f * FRAME * 10.0f, 1e-3f);
    EXPECT_LT(ball->getPositionY(), 500.0f);

    // The Director keeps running frames, but from here on the world moves only when step is
    // called, and nobody calls it.
    scene->getPhysicsWorld()->setAutoStep(false);
    const Vec2 stopped = ball->getPosition();
    for (int i = 0; i < 10; ++i) director.runFrame(FRAME);
    EXPECT_EQ(ball->getPosition(), stopped);
    director.reset();
}

} // namespace
