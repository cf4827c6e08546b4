/*
 * Checks orbs and power-ups made from the stage or by kind: their size, place, physics body,
 * animation and the way they leave the scene. Orb tests write a stage first, because an orb takes
 * its place from a layer's object, while power-ups are created from a type alone. Both share one
 * body check. Collecting either takes the body out of the world at once, and the node follows only
 * after its effect has had time to play.
 */
#include "ObjectTest.h"

#include "game/app/KvoGame.h"
#include "game/objects/Orb.h"
#include "game/objects/PowerUp.h"

#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/skeleton/TrackEntry.h"

#include <vector>

using namespace objects_test;

namespace {

class PickupTest : public ObjectTest {
protected:
    // An orb layer with orbs at these lower-left corners.
    void writeOrbs(const std::vector<engine::Vec2>& corners) { writeStage({MapLayer{{text("Type", "orb")}, corners}}); }

    // Reads object 0 of layer 0, so writeOrbs must have run before. The scene holds the orb; a
    // test that looks at it after its removal has to retain it.
    Orb* addOrb(bool big = false)
    {
        Orb* const orb = Orb::create(1, 1, 0, 0, big);
        EXPECT_NE(orb, nullptr);
        scene->addChild(orb, 3);
        return orb;
    }

    // Category 1 does not meet collision mask 2 (1 & 2 is 0), so two such bodies never push each
    // other, while the contact mask of -1 has all bits set and lets contacts be reported. A failed
    // ASSERT leaves only this helper, not the calling test.
    static void expectObjectBody(const engine::PhysicsBody* body)
    {
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isDynamic());
        EXPECT_EQ(body->getCategoryBitmask(), 1);
        EXPECT_EQ(body->getCollisionBitmask(), 2);
        EXPECT_EQ(body->getContactTestBitmask(), -1);
        ASSERT_EQ(body->getShapes().size(), 1u);
        EXPECT_FLOAT_EQ(body->getShapes().at(0)->getMaterial().density, 0.1f);
    }

    // Looks at direct children only.
    static bool hasParticles(const engine::Node& node)
    {
        for (const engine::Node* child : node.getChildren()) {
            if (dynamic_cast<const engine::ParticleSystem*>(child)) return true;
        }
        return false;
    }
};

} // namespace

TEST_F(PickupTest, OrbStandsAtItsCentreWithASmallRoundBody)
{
    writeOrbs({{100.0f, 250.0f}, {400.0f, 1200.0f}});
    Orb* const orb = addOrb();
    EXPECT_EQ(orb->getContentSize(), engine::Size(21.0f, 21.0f));
    // The corner plus half of 21: 100 + 10.5 and 250 + 10.5.
    EXPECT_EQ(orb->getPosition(), engine::Vec2(110.5f, 260.5f));
    EXPECT_FALSE(orb->isCascadeOpacityEnabled());
    const engine::PhysicsBody* const body = orb->getPhysicsBody();
    expectObjectBody(body);
    EXPECT_EQ(body->getWorld(), world);
    // With this offset the body's position comes out at the orb's own position, as checked after
    // the next frame.
    EXPECT_EQ(body->getPositionOffset(), engine::Vec2(-10.5f, -10.5f));
    EXPECT_FLOAT_EQ(body->getShapes().at(0)->getRadius(), 10.5f);
    runFrames(1);
    EXPECT_NEAR(body->getPosition().x, 110.5f, 1e-3f);
    EXPECT_NEAR(body->getPosition().y, 260.5f, 1e-3f);

    // A big orb differs in its body's radius only; its place is still worked out from the small
    // size, 400 + 10.5.
    Orb* const second = Orb::create(1, 1, 0, 1, true);
    EXPECT_EQ(second->getPosition(), engine::Vec2(410.5f, 1210.5f));
    EXPECT_FLOAT_EQ(second->getPhysicsBody()->getShapes().at(0)->getRadius(), 350.0f);
}

TEST_F(PickupTest, OrbBodySwitchesSizeAndStaysSingle)
{
    writeOrbs({{100.0f, 250.0f}});
    Orb* const orb = addOrb();
    runFrames(1);
    // Starting from a small body, this covers growing, asking for the same size twice, shrinking
    // and growing again.
    for (const bool big : {true, true, false, true}) {
        orb->setPhysicsBody(big);
        runFrames(1);
        const engine::PhysicsBody* const body = orb->getPhysicsBody();
        expectObjectBody(body);
        EXPECT_FLOAT_EQ(body->getShapes().at(0)->getRadius(), big ? 350.0f : 10.5f);
        EXPECT_EQ(body->getWorld(), world);
        // An old body left behind by a switch would make this 2.
        EXPECT_EQ(world->getBodies().size(), 1u);
    }
}

TEST_F(PickupTest, OrbsStartAnimatingAtIndependentMomentsWithinThreeSeconds)
{
    writeOrbs({{100.0f, 250.0f}, {200.0f, 250.0f}, {300.0f, 250.0f}});
    // A fixed seed gives the same start moments on each run.
    engine::seedRandom(7);
    std::vector<Orb*> orbs;
    for (int i = 0; i < 3; ++i) {
        orbs.push_back(Orb::create(1, 1, 0, i, false));
        scene->addChild(orbs.back());
    }
    std::vector<int> startFrames(orbs.size(), -1);
    // The check comes before the frame is run, so `frame` counts the frames already run. Three
    // seconds are 180 frames, and one more allows for an action's first step being at time 0.
    for (int frame = 0; frame <= 181; ++frame) {
        for (std::size_t i = 0; i < orbs.size(); ++i) {
            const auto entry = orbs[i]->getCurrent(0);
            if (entry && startFrames[i] < 0) {
                startFrames[i] = frame;
                EXPECT_EQ(entry->getAnimationName(), "animation");
                EXPECT_TRUE(entry->isLoop());
            }
        }
        runFrames(1);
    }
    for (const int start : startFrames) EXPECT_GE(start, 0);
    // Two orbs may start together by chance; only all three doing so counts as a failure.
    EXPECT_FALSE(startFrames[0] == startFrames[1] && startFrames[1] == startFrames[2]);
}

TEST_F(PickupTest, CollectedOrbBurstsAndGoesASecondLater)
{
    writeOrbs({{100.0f, 250.0f}});
    Orb* const orb = addOrb();
    // Keeps the orb alive once the scene lets go of it, so that its parent can still be read at
    // the end.
    orb->retain();
    orb->showDisappearParticleEffect();
    EXPECT_TRUE(orb->getPhysicsBody()->isRemovedFromWorld());
    EXPECT_TRUE(hasParticles(*orb));
    // The fade takes 0.1 s, and the extra frame makes up for the first step at time 0.
    runSeconds(0.1 + 1.0 / 60.0);
    EXPECT_EQ(orb->getOpacity(), 0);
    // About 0.97 s have passed here, so the orb is still in the scene; the next 0.1 s carry it
    // past the full second.
    runSeconds(0.85);
    EXPECT_EQ(orb->getParent(), scene);
    runSeconds(0.1);
    EXPECT_EQ(orb->getParent(), nullptr);
    orb->release();
}

TEST_F(PickupTest, PowerUpKindsGiveSizeDurationAndBody)
{
    // Durations are read from the game here and pinned to numbers after the loop, so both a mix-up
    // of kinds and a changed setting show.
    const struct {
        PowerUp::TYPE type;
        engine::Size size;
        float duration;
    } cases[] = {{PowerUp::WING, {102.0f, 62.0f}, install.game().getPowerupWingDuration()},
                 {PowerUp::HORN, {69.0f, 63.0f}, install.game().getPowerupHornDuration()},
                 {PowerUp::ORB_MAGNET, {63.0f, 63.0f}, install.game().getPowerupOrbDuration()}};
    for (const auto& c : cases) {
        PowerUp* const pickup = PowerUp::create(c.type);
        ASSERT_NE(pickup, nullptr);
        EXPECT_EQ(pickup->getType(), c.type);
        EXPECT_EQ(pickup->getDuration(), c.duration);
        EXPECT_EQ(pickup->getContentSize(), c.size);
        EXPECT_EQ(PowerUp::getSizeOfType(c.type), c.size);
        EXPECT_NE(pickup->getPose(), nullptr);
        EXPECT_NE(pickup->setAnimation(0, "animation", true), nullptr);
        const engine::PhysicsBody* const body = pickup->getPhysicsBody();
        expectObjectBody(body);
        EXPECT_EQ(body->getPositionOffset(), engine::Vec2(-c.size.width / 2.0f, -c.size.height / 2.0f));
        // The shape fills the whole box: 102 x 62 for the wing.
        EXPECT_FLOAT_EQ(body->getShapes().at(0)->getArea(), c.size.width * c.size.height);
    }
    EXPECT_FLOAT_EQ(cases[0].duration, 3.75f);
    EXPECT_FLOAT_EQ(cases[1].duration, 15.0f);
    EXPECT_FLOAT_EQ(cases[2].duration, 15.0f);
    // Values that are no kind give no object and an empty size.
    for (const int type : {0, 4, -1}) {
        EXPECT_EQ(PowerUp::create(static_cast<PowerUp::TYPE>(type)), nullptr) << type;
        EXPECT_EQ(PowerUp::getSizeOfType(static_cast<PowerUp::TYPE>(type)), engine::Size());
    }
}

TEST_F(PickupTest, TakenPowerUpLeavesItsParent1Point1SecondsLater)
{
    PowerUp* const pickup = PowerUp::create(PowerUp::HORN);
    pickup->setPosition(400.0f, 600.0f);
    scene->addChild(pickup);
    runFrames(1);
    EXPECT_EQ(pickup->getPhysicsBody()->getWorld(), world);
    pickup->retain();
    pickup->showDisappearParticleEffect();
    EXPECT_TRUE(pickup->getPhysicsBody()->isRemovedFromWorld());
    EXPECT_TRUE(hasParticles(*pickup));
    // 1.1 s are 66 frames, but the first step counts as time 0, so the removal falls in the 67th.
    runSeconds(1.1);
    EXPECT_EQ(pickup->getParent(), scene);
    runFrames(1);
    EXPECT_EQ(pickup->getParent(), nullptr);
    pickup->release();
}
