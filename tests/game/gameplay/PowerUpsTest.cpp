/*
 * Plays power-ups through the running game scene and checks how long each acts, how its end is
 * announced and what the bot shows meanwhile. The tests place the bot, drop a pickup on it and
 * step frames, so the checks sit at chosen points of the power-up's time: a horn or magnet runs 15
 * s, with its warning in the last 1.5 s. Progress is read from the scene's current type, the bot's
 * animation and the opacity of the screen glow. The last test instead freezes the glow and
 * compares pixels of a drawn frame.
 */
#include "GamePlayDrawFixture.h"
#include "PlayFixture.h"

#include "game/objects/Orb.h"
#include "game/objects/Platform.h"

#include "engine/core/RefPtr.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonNode.h"

#include <cstdlib>

using engine::Vec2;
using testsupport::runFrames;
using testsupport::runSeconds;

namespace {

constexpr float START_BOTTOM = 250.0f;

class PowerUpsTest : public PlayTest {
protected:
    // The bot takes a pickup of the type where it is; one frame.
    void take(PowerUp::TYPE type)
    {
        // The pickup lands on the bot itself, so the single frame that follows is enough for the
        // contact. That frame already counts towards the power-up's time.
        addPowerUp(type, bot->getPosition());
        runFrames(1);
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_EQ(scene->getPowerUpType(), type);
    }

    // Looked up anew on each call, and null while the scene has no such child.
    engine::Node* glow() const { return scene->getChildByName("screen-glow"); }

    // Runs the frames of `seconds` and counts the flashes of the screen glow in them.
    int countFlashes(double seconds)
    {
        int flashes = 0;
        bool lit = false;
        // Adding 0.5 rounds to the nearest frame, so a product such as 1.65 * 60 that falls just
        // short of 99 still gives 99 frames.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame) {
            runFrames(1);
            const int opacity = glow() != nullptr ? glow()->getOpacity() : 0;
            // Two thresholds keep one flash from counting twice: it counts on rising above 200,
            // and the next can count only after the opacity has dropped below 50. Each call starts
            // unlit, so a flash still above 200 from an earlier call would count again.
            if (!lit && opacity > 200) ++flashes;
            if (opacity > 200) lit = true;
            if (opacity < 50) lit = false;
        }
        return flashes;
    }
};

TEST_F(PowerUpsTest, TheHornLastsItsDurationAndWarnsWithFiveFlashesAndItsEndingAnimation)
{
    placeBot(400.0f, START_BOTTOM, {0.0f, 0.0f});
    take(PowerUp::HORN);
    EXPECT_EQ(botAnimation(), "horn powerup");
    EXPECT_TRUE(soundStarted("Power_Up_2.mp3"));
    // One flash marks the start; the cheer follows 0.2 s after the pickup.
    EXPECT_EQ(countFlashes(0.5), 1);
    bool cheered = false;
    // Which cheer plays is not fixed, so any one of them will do.
    for (const char* cheer : {"Wee_1.mp3", "Wee_2.mp3", "Wee_4.mp3", "Wee_6.mp3", "Wee_7.mp3"}) cheered = cheered || soundStarted(cheer);
    EXPECT_TRUE(cheered);

    // Brings the time to about 13.4 s, just short of the warning at 13.5 s.
    EXPECT_EQ(countFlashes(12.9), 0);
    EXPECT_FALSE(bot->getShowingPowerupRunOut());
    EXPECT_EQ(scene->getPowerUpType(), PowerUp::HORN);
    // The last 1.5 s: five flashes and the ending animation, then the end.
    EXPECT_EQ(countFlashes(1.65), 5);
    EXPECT_EQ(botAnimation(), "horn powerup ending");
    EXPECT_EQ(scene->getPowerUpType(), PowerUp::NONE);
    EXPECT_FALSE(bot->getShowingPowerupRunOut());
    EXPECT_EQ(glow()->getOpacity(), 0);
}

TEST_F(PowerUpsTest, TheWingClimbsThreeAndAHalfScreensAgainstGravityAndWarnsWithoutAnEndingAnimation)
{
    placeBot(400.0f, START_BOTTOM, {0.0f, 0.0f});
    const float startY = bot->getPositionY();
    take(PowerUp::WING);
    EXPECT_EQ(botAnimation(), "wing powerup");
    EXPECT_NE(bot->getChildByName("wing-powerup-trail-left"), nullptr);
    EXPECT_NE(bot->getChildByName("wing-powerup-trail-right"), nullptr);

    // Eased: fast at first.
    runSeconds(1.0);
    // An even climb would cover only about 0.27 of the way in the first second of roughly 3.75, so
    // passing 0.35 shows the easing.
    EXPECT_GT(bot->getPositionY() - startY, 0.35f * 3.5f * H);
    // The climb moves the bot by an action, not by its body's velocity, which gravity must not
    // build up meanwhile.
    EXPECT_EQ(botBody->getVelocity().y, 0.0f);

    EXPECT_EQ(countFlashes(1.2), 0);
    EXPECT_EQ(countFlashes(1.5), 5);
    EXPECT_TRUE(bot->getShowingPowerupRunOut());
    EXPECT_EQ(botAnimation(), "wing powerup");
    EXPECT_EQ(scene->getPowerUpType(), PowerUp::WING);

    runFrames(3);
    EXPECT_EQ(scene->getPowerUpType(), PowerUp::NONE);
    EXPECT_NEAR(bot->getPositionY() - startY, 3.5f * H, 1.0f);
    EXPECT_EQ(bot->getChildByName("wing-powerup-trail-left"), nullptr);
    EXPECT_EQ(bot->getActionByTag(GamePlayScene::WING_CLIMB_ACTION_TAG), nullptr);
    // It falls from where the climb left it.
    runFrames(5);
    EXPECT_LT(botBody->getVelocity().y, 0.0f);
}

TEST_F(PowerUpsTest, AHornTakenDuringTheWingEndsTheClimbAtOnceAndRunsInFull)
{
    placeBot(400.0f, START_BOTTOM, {0.0f, 0.0f});
    take(PowerUp::WING);
    // Into the wing's warning.
    runSeconds(3.0);
    ASSERT_TRUE(bot->getShowingPowerupRunOut());
    // Holding a reference keeps the old skeleton alive, so the new one cannot be given the same
    // address and the comparison below stays meaningful.
    const engine::RefPtr<engine::SkeletonNode> oldSpine = bot->getSpine();

    take(PowerUp::HORN);
    EXPECT_NE(bot->getSpine(), oldSpine.get());
    EXPECT_EQ(bot->getActionByTag(GamePlayScene::WING_CLIMB_ACTION_TAG), nullptr);
    EXPECT_EQ(bot->getChildByName("wing-powerup-trail-left"), nullptr);
    EXPECT_EQ(botAnimation(), "horn powerup");
    // The new power-up gets its own warning.
    EXPECT_FALSE(bot->getShowingPowerupRunOut());
    const float y = bot->getPositionY();
    runFrames(5);
    EXPECT_LT(bot->getPositionY(), y);

    // With the five frames above this is about 13.4 s of horn; the next 0.2 s crosses into the
    // warning, and the last 1.5 s passes the 15 s end.
    runSeconds(13.3);
    EXPECT_FALSE(bot->getShowingPowerupRunOut());
    runSeconds(0.2);
    EXPECT_TRUE(bot->getShowingPowerupRunOut());
    EXPECT_EQ(botAnimation(), "horn powerup ending");
    EXPECT_EQ(scene->getPowerUpType(), PowerUp::HORN);
    runSeconds(1.5);
    EXPECT_EQ(scene->getPowerUpType(), PowerUp::NONE);
}

TEST_F(PowerUpsTest, APausedRunKeepsThePowerUpsTimeLeft)
{
    placeBot(400.0f, START_BOTTOM, {0.0f, 0.0f});
    take(PowerUp::ORB_MAGNET);
    EXPECT_EQ(botAnimation(), "orb powerup");
    runSeconds(5.0);
    scene->onPauseGame();
    // Twice the magnet's whole duration: if paused time counted, it would be over on resuming.
    // Only 5 + 9 = 14 s are played, which lies within the ending animation.
    runSeconds(30.0);
    scene->onResumeGame();
    runSeconds(9.0);
    EXPECT_EQ(scene->getPowerUpType(), PowerUp::ORB_MAGNET);
    EXPECT_EQ(botAnimation(), "orb powerup ending");
    runSeconds(1.1);
    EXPECT_EQ(scene->getPowerUpType(), PowerUp::NONE);
}

TEST_F(PowerUpsTest, WhileTheMagnetActsTheStagesOrbsHaveTheirBigBodiesButTakenOnesStayTaken)
{
    const auto loadOrbAt = [this](const Vec2& position) {
        scene->loadOrb(MAP_LEVEL, MAP_STAGE, ORB, 0);
        // The orb just loaded is the last of the stage's orbs.
        Orb* const orb = scene->getStageOrbs().back();
        orb->setPosition(position);
        return orb;
    };
    const auto radius = [](const Orb* orb) { return orb->getPhysicsBody()->getShapes().front()->getRadius(); };

    // Far above the bot, out of reach even with the magnet's 350-point radius.
    Orb* const far = loadOrbAt({100.0f, 4000.0f});
    placeBot(400.0f, START_BOTTOM, {0.0f, 0.0f});
    Orb* const taken = loadOrbAt(bot->getPosition());
    runFrames(1);
    ASSERT_EQ(scene->getOrbsCollected(), 1);

    // Taken while the collected orb still fades where the bot is.
    take(PowerUp::ORB_MAGNET);
    EXPECT_FLOAT_EQ(radius(far), 350.0f);
    Orb* const later = loadOrbAt({700.0f, 4000.0f});
    // An orb loaded while the magnet acts gets the big body straight away.
    EXPECT_FLOAT_EQ(radius(later), 350.0f);
    runFrames(5);
    // If the change of bodies gave a taken orb a new one, the bot could collect it a second time.
    EXPECT_TRUE(taken->getPhysicsBody()->isRemovedFromWorld());
    EXPECT_EQ(scene->getOrbsCollected(), 1);

    runSeconds(15.1);
    ASSERT_EQ(scene->getPowerUpType(), PowerUp::NONE);
    EXPECT_FLOAT_EQ(radius(far), 10.5f);
    EXPECT_FLOAT_EQ(radius(later), 10.5f);
    EXPECT_TRUE(taken->getPhysicsBody()->isRemovedFromWorld());
    EXPECT_EQ(scene->getOrbsCollected(), 1);
}

TEST_F(PowerUpsTest, ABounceShowsThePowerUpsJumpUntilItsEndingAnimationPlays)
{
    struct Case {
        PowerUp::TYPE type;
        double secondsIn;
        const char* animation;
    };
    const Case cases[] = {
        {PowerUp::HORN, 1.0, "horn powerup jump"},
        {PowerUp::ORB_MAGNET, 1.0, "orb powerup jump"},
        {PowerUp::HORN, 14.0, "horn powerup ending"},
        {PowerUp::ORB_MAGNET, 14.0, "orb powerup ending"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        placeBot(400.0f, START_BOTTOM, {0.0f, 0.0f});
        take(c.type);
        runSeconds(c.secondsIn);
        Platform* const platform = addPlatform(STATIC, 250.0f, 400.0f);
        // Falling at 150 points a second is 2.5 a frame, so three frames cover the 5 points
        // between 405 and 400.
        placeBot(400.0f, 405.0f, {0.0f, -150.0f});
        runFrames(3);
        EXPECT_GT(botBody->getVelocity().y, 250.0f);
        EXPECT_EQ(botAnimation(), c.animation);
        // Ends the power-up so that the next case starts with none acting and its full time ahead.
        scene->deactivateCurrentPowerUp();
        platform->removeFromParent();
    }
}

using ScreenGlowDrawTest = DrawnAtDesignSize<PowerUpsTest>;

// Drawn alone over the cleared frame: the glow lines the screen's sides, the same all along them,
// and leaves the middle clear.
TEST_F(ScreenGlowDrawTest, TheGlowLinesEverySideEvenly)
{
    placeBot(400.0f, START_BOTTOM, {0.0f, 0.0f});
    take(PowerUp::HORN);
    engine::Node* const lit = glow();
    ASSERT_NE(lit, nullptr);
    // A running fade would change the opacity set next before the frame is drawn.
    lit->stopAllActions();
    lit->setOpacity(255);
    // Hides what lies beside the scene, then all of the scene's children but the glow, so that the
    // pixels hold nothing else.
    for (engine::Node* const node : engine::Director::getInstance().getRunningScene()->getChildren()) {
        if (node != scene) node->setVisible(false);
    }
    for (engine::Node* const node : scene->getChildren()) node->setVisible(node == lit);
    const engine::Image frame = drawAndSave("screenshots/screen-glow.png");
    ASSERT_TRUE(frame.isValid());

    const auto near = [](const engine::Color4B& a, const engine::Color4B& b) {
        // One step per channel is allowed for rounding in blending.
        return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
    };
    const engine::Color4B clear = pixelAt(frame, W / 2.0f, H / 2.0f);
    // Two depths within the band, near the edge and further in, each compared along all four
    // sides.
    for (const float inset : {3.0f, 20.0f}) {
        SCOPED_TRACE(inset);
        const engine::Color4B left = pixelAt(frame, inset, H / 2.0f);
        const engine::Color4B bottom = pixelAt(frame, W / 2.0f, inset);
        // Yellow over the white the frame is cleared to.
        EXPECT_LT(left.b + 20, clear.b);
        for (const float y : {0.2f * H, 0.35f * H, 0.65f * H, 0.8f * H}) {
            EXPECT_TRUE(near(pixelAt(frame, inset, y), left)) << "left side at " << y;
            // The extra 1 mirrors the pixel: an inset of 3 reads column 3 on the left and W - 4 on
            // the right.
            EXPECT_TRUE(near(pixelAt(frame, W - 1.0f - inset, y), left)) << "right side at " << y;
        }
        for (const float x : {0.2f * W, 0.35f * W, 0.65f * W, 0.8f * W}) {
            EXPECT_TRUE(near(pixelAt(frame, x, inset), bottom)) << "bottom at " << x;
            EXPECT_TRUE(near(pixelAt(frame, x, H - 1.0f - inset), bottom)) << "top at " << x;
        }
        // The sides are one glow: the top and bottom bands as bright as the left and right.
        EXPECT_TRUE(near(left, bottom));
    }
    // Beyond the band, clear.
    EXPECT_TRUE(near(pixelAt(frame, 80.0f, H / 2.0f), clear));
    EXPECT_TRUE(near(pixelAt(frame, W / 2.0f, H - 80.0f), clear));
}

} // namespace
