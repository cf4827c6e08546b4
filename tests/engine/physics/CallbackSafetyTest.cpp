/*
 * Checks that a contact callback may change the very world that is reporting to it. The tests
 * place nodes around a bot at (400, 500), usually set the fixture's `answer`, and drive the world
 * with stepFrames(), which advances 0.07 seconds a frame. The fixture's listener records a contact
 * in `seen` before it calls `answer`, so callbacks and later checks read the same list.
 */
#include "engine/core/RefPtr.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace physics_test;

namespace {

using CallbackSafetyTest = PhysicsTest;

// Either node may come as shape A, depending on which joined the world first, so both sides are
// compared.
bool involves(const PhysicsContact& contact, const Node* node)
{
    return contact.getShapeA()->getBody()->getNode() == node || contact.getShapeB()->getBody()->getNode() == node;
}

struct RemovalCase {
    const char* name;
    bool removeBot;
    bool removeOrb;
};

class RemovalInCallbackTest : public PhysicsTest, public testing::WithParamInterface<RemovalCase> {};

// The bot lands on two orbs in the same step; the first contact's callback removes nodes (which
// destroys them and lets go of their bodies). Contacts of a gone node are not reported.
TEST_P(RemovalInCallbackTest, NodesRemovedInsideTheirOwnContactAreSafeAndSilent)
{
    const RemovalCase& c = GetParam();
    Node* const bot = addBot(scene, {400, 500});
    // Both orbs have their top at 410.5, under the flat part of the bot's bottom at 426, so the
    // falling bot reaches them in the same step.
    Node* const left = addOrb(scene, {380, 400});
    Node* const right = addOrb(scene, {420, 400});
    Node* removedOrb = nullptr;
    answer = [&](PhysicsContact& contact) {
        // A size of 1 marks the first contact; later ones change nothing.
        if (seen.size() != 1) return false;
        // Either orb may come first, so the contact is asked, before the removals below unhook its
        // nodes.
        removedOrb = involves(contact, left) ? left : right;
        if (c.removeOrb) removedOrb->removeFromParent();
        if (c.removeBot) bot->removeFromParent();
        return false;
    };

    stepFrames(30);

    ASSERT_FALSE(seen.empty());
    // Without the bot no pair is left, so the second contact is dropped; with only one orb gone
    // the bot still meets the other.
    const std::size_t expected = c.removeBot ? 1u : 2u;
    EXPECT_EQ(seen.size(), expected);
    EXPECT_EQ(world->getBodies().size(), 3u - (c.removeBot ? 1u : 0u) - (c.removeOrb ? 1u : 0u));
    stepFrames(30);
    EXPECT_EQ(seen.size(), expected);
}

INSTANTIATE_TEST_SUITE_P(Removals, RemovalInCallbackTest,
                         testing::Values(RemovalCase{"TheBot", true, false}, RemovalCase{"TheOrb", false, true},
                                         RemovalCase{"Both", true, true}),
                         [](const testing::TestParamInfo<RemovalCase>& param) { return param.param.name; });

TEST_F(CallbackSafetyTest, BodyTakenOutOfTheWorldInACallbackStaysOutWhenItsNodeMoves)
{
    // The orb magnet: the orb's body leaves the world and the orb moves from the layer to the bot.
    Layer* const playLayer = Layer::create();
    scene->addChild(playLayer);
    Node* const bot = addBot(playLayer, {400, 500});
    Node* const orb = addOrb(playLayer, {400, 300}, true);
    PhysicsBody* const orbBody = orb->getPhysicsBody();
    answer = [&](PhysicsContact& contact) {
        if (!involves(contact, orb)) return false;
        orbBody->removeFromWorld();
        // Leaving the layer gives up the parent's reference, so this one keeps the orb alive until
        // the bot holds it.
        const RefPtr<Node> keep(orb);
        const Vec2 relative = orb->getPosition() - bot->getPosition();
        orb->removeFromParentAndCleanup(false);
        orb->setPosition(relative);
        bot->addChild(orb);
        return false;
    };

    stepFrames(1);
    ASSERT_EQ(contactsBetween(bot, orb), 1);
    EXPECT_EQ(orb->getParent(), bot);
    // Joining the bot, which is in the running scene, must not bring back a body taken out by
    // hand.
    EXPECT_EQ(orbBody->getWorld(), nullptr);
    EXPECT_EQ(orb->getPhysicsBody(), orbBody);

    // A moved node whose body stays in the world keeps taking part in it.
    Node* const other = addOrb(playLayer, {400, 600});
    const RefPtr<Node> keep(other);
    other->removeFromParentAndCleanup(false);
    scene->addChild(other);
    stepFrames(60);
    EXPECT_EQ(contactsBetween(bot, orb), 1);
    EXPECT_EQ(other->getPhysicsBody()->getWorld(), world);
    EXPECT_EQ(world->getBodies().size(), 2u);
}

struct SwapCase {
    const char* name;
    bool insideCallback;
};

class BodySwapTest : public PhysicsTest, public testing::WithParamInterface<SwapCase> {};

// The orb magnet makes every orb's body big, possibly from the callback of the pickup's contact.
TEST_P(BodySwapTest, OrbSwappedToTheBigCircleIsReachedFromAfar)
{
    Node* const bot = addBot(scene, {400, 500});
    bot->getPhysicsBody()->setGravityEnabled(false);
    // The orb's centre is 226 above the top of the bot's outline.
    Node* const orb = addOrb(scene, {400, 800});
    stepFrames(5);
    ASSERT_TRUE(seen.empty());

    PhysicsBody* const small = orb->getPhysicsBody();
    const auto makeBig = [orb] { orb->setPhysicsBody(orbBody(true)); };
    if (GetParam().insideCallback) {
        Node* const pickup = addBodyNode(scene, {63, 63}, {400, 500}, PhysicsBody::createBox({63, 63}));
        pickup->getPhysicsBody()->setDynamic(false);
        // Captured by value, since `pickup` goes out of scope before the steps that call this.
        answer = [pickup, makeBig](PhysicsContact& contact) {
            if (involves(contact, pickup)) makeBig();
            return false;
        };
    } else {
        makeBig();
    }
    // The pickup overlaps the bot, so the first step reports it and swaps the body; the second can
    // then find the new circle, whose radius of 350 covers the gap of 226.
    stepFrames(2);

    EXPECT_EQ(contactsBetween(bot, orb), 1);
    EXPECT_EQ(small->getWorld(), nullptr);
    EXPECT_EQ(orb->getPhysicsBody()->getShapes().front()->getRadius(), 350.0f);
}

INSTANTIATE_TEST_SUITE_P(Swaps, BodySwapTest,
                         testing::Values(SwapCase{"BetweenSteps", false}, SwapCase{"InsideACallback", true}),
                         [](const testing::TestParamInfo<SwapCase>& param) { return param.param.name; });

TEST_F(CallbackSafetyTest, BodySwitchedToDynamicInsideACallbackFallsAfterTheStep)
{
    Node* const bot = addBot(scene, {400, 500});
    Node* const enemy = addOrb(scene, {400, 420});
    PhysicsBody* const enemyBody = enemy->getPhysicsBody();
    answer = [&](PhysicsContact&) {
        enemyBody->setDynamic(true);
        enemyBody->setVelocity({0, 250});
        return false;
    };
    stepFrames(1);
    ASSERT_EQ(contactsBetween(bot, enemy), 1);
    EXPECT_TRUE(enemyBody->isDynamic());
    // Exactly the velocity set in the callback: the rest of the running step adds no gravity.
    EXPECT_EQ(enemyBody->getVelocity(), (Vec2{0, 250}));

    // 200 frames are 14 seconds: 420 + 250 * 14 - 98 * 14 * 14 / 2 is about -5684, far below zero.
    stepFrames(200);
    EXPECT_LT(enemy->getPositionY(), 0.0f);
}

TEST_F(CallbackSafetyTest, StepAskedForInsideACallbackIsIgnored)
{
    // The bot starts at rest already touching an orb.
    Node* const bot = addBot(scene, {400, 500});
    addOrb(scene, {400, 420});
    answer = [&](PhysicsContact&) {
        world->step(1.0f);
        return false;
    };
    stepFrames(1);
    ASSERT_EQ(seen.size(), 1u);
    // One step of gravity gives -98 * 0.07 = -6.86; a nested step of a whole second would add
    // about -98 more.
    EXPECT_NEAR(bot->getPhysicsBody()->getVelocity().y, -98.0f * FRAME * PHYSICS_SPEED, 1e-3f);
}

TEST_F(CallbackSafetyTest, BodyOutlivingItsSceneLeavesTheWorldCleanly)
{
    const RefPtr<PhysicsBody> kept(addBot(scene, {400, 500})->getPhysicsBody());
    ASSERT_EQ(kept->getWorld(), world);
    Director::getInstance().reset();
    EXPECT_EQ(kept->getWorld(), nullptr);
    EXPECT_EQ(kept->getNode(), nullptr);
}

} // namespace
