/*
 * Drives the scene frame by frame and checks what one step does to the bot and to the objects
 * around it. Each test enters a new run, starts playing, sets positions by hand and then runs an
 * exact number of frames, so the expected values can be worked out from the frame time. Covered
 * are the world's speed before and after play starts, steering by tilt, the wrap at the screen's
 * sides and the removal of objects left far below.
 */
#include "GamePlayFixture.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Layer.h"

#include <algorithm>

using engine::Vec2;
using testsupport::FRAME_TIME;
using testsupport::runFrames;
using testsupport::tilt;

namespace {

using GamePlayStepTest = GamePlayTest;

TEST_F(GamePlayStepTest, TheWorldStandsStillUntilPlayThenRunsAtThePhysicsSpeed)
{
    GamePlayScene* const scene = enter(SHOW_NEW_RUN);
    scene->loadBot();
    Bot* const bot = scene->getBot();
    // The bot hangs in mid-air with nothing under it, so a world that was already running would
    // pull it down within these ten frames.
    bot->setPosition(W / 2.0f, H / 2.0f);
    runFrames(10);
    EXPECT_EQ(bot->getPosition(), Vec2(W / 2.0f, H / 2.0f));

    startPlaying(*scene);
    EXPECT_FLOAT_EQ(scene->getPhysicsSpeed(), 4.2f);
    const float y = bot->getPositionY();
    runFrames(1);
    // One step of the world's own time, dt x 4.2, under gravity -98.
    EXPECT_NEAR(bot->getPhysicsBody()->getVelocity().y, -98.0f * FRAME_TIME * 4.2f, 0.01f);
    // The height was noted before the first step, so the fall is measured over both frames.
    runFrames(1);
    EXPECT_LT(bot->getPositionY(), y);
}

TEST_F(GamePlayStepTest, TiltInsideTheDeadZoneDoesNotSteer)
{
    struct Case {
        double x;
        float expectedTilt;
    };
    // The edge of the dead zone belongs to steering: 0.009 either way reads as 0, while -0.01
    // passes unchanged and moves the bot by -25 x FRAME_TIME points. A tilt of 0.25 gives 625 x
    // FRAME_TIME.
    const Case cases[] = {{0.009, 0.0f}, {-0.009, 0.0f}, {-0.01, -0.01f}, {0.25, 0.25f}};
    GamePlayScene* const scene = enter(SHOW_NEW_RUN);
    startPlaying(*scene);
    Bot* const bot = scene->getBot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // Back to the middle for each case, so that the moves of earlier cases do not add up.
        bot->setPosition(W / 2.0f, H);
        tilt(c.x);
        EXPECT_FLOAT_EQ(scene->getTilt(), c.expectedTilt);
        runFrames(1);
        // The move is dt x tilt x 100 x 25 points a frame.
        EXPECT_NEAR(bot->getPositionX() - W / 2.0f, FRAME_TIME * c.expectedTilt * 2500.0f, 1e-4f);
    }
}

TEST_F(GamePlayStepTest, TiltIsOnlyReadWhilePlaying)
{
    GamePlayScene* const scene = enter(SHOW_NEW_RUN);
    startPlaying(*scene);
    tilt(0.3);
    scene->onPauseGame();
    // Were this reading taken while paused, the tilt would end at -0.6 instead of keeping the 0.3
    // read in play.
    tilt(-0.6);
    EXPECT_FLOAT_EQ(scene->getTilt(), 0.3f);
}

TEST_F(GamePlayStepTest, TheBotLeavingOneSideComesInAtTheOther)
{
    struct Case {
        float x;
        float expected;
    };
    // The bot must pass the 62-point margin, not just reach it: -62.5 comes in at W + 62, but -62
    // stays where it is, and the right side mirrors this. The last case, well inside, must not
    // move.
    const Case cases[] = {
        {-62.5f, W + 62.0f}, {-62.0f, -62.0f}, {W + 62.5f, -62.0f}, {W + 62.0f, W + 62.0f}, {100.0f, 100.0f}};
    GamePlayScene* const scene = enter(SHOW_NEW_RUN);
    startPlaying(*scene);
    Bot* const bot = scene->getBot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        bot->setPosition(c.x, H);
        runFrames(1);
        EXPECT_FLOAT_EQ(bot->getPositionX(), c.expected);
    }
}

TEST_F(GamePlayStepTest, ObjectsFarBelowTheBotGoOneAFrameLowestFirstWhateverTheirZOrder)
{
    GamePlayScene* const scene = enter(SHOW_NEW_RUN);
    startPlaying(*scene);
    // Only these objects: the levels the new run would build a few frames on are not wanted here.
    scene->stopAllActions();
    Bot* const bot = scene->getBot();
    bot->setPosition(W / 2.0f, 3000.0f);
    // Hanging there, not launched upwards.
    bot->getPhysicsBody()->setVelocity({0.0f, 0.0f});
    bot->getPhysicsBody()->setGravityEnabled(false);
    engine::Layer* const playLayer = scene->getPlayLayer();
    // A platform, an orb (z 3) and a score marker (z 1) below the line, and an orb above it.
    struct Object {
        float y;
        int z;
    };
    // The line lies H below the bot, at 3000 - H. The three objects under it are 20, 40 and 30
    // points down, so going by height removes index 1, then 2, then 0. Neither the order of adding
    // nor the z order gives that sequence.
    const Object placed[] = {{3000.0f - H - 20.0f, 0}, {3000.0f - H - 40.0f, 3}, {3000.0f - H - 30.0f, 1},
                             {3000.0f - H + 30.0f, 3}};
    std::vector<engine::Node*> objects;
    for (const Object& object : placed) {
        engine::Node* const node = engine::Node::create();
        node->setPosition(W / 2.0f, object.y);
        playLayer->addChild(node, object.z);
        objects.push_back(node);
    }
    const auto remaining = [playLayer] {
        std::vector<engine::Node*> nodes = playLayer->getChildren();
        // Both lists are sorted by pointer, so they compare as sets and the layer's own child
        // order does not matter.
        std::sort(nodes.begin(), nodes.end());
        return nodes;
    };
    const auto sorted = [](std::vector<engine::Node*> nodes) {
        std::sort(nodes.begin(), nodes.end());
        return nodes;
    };
    runFrames(1);
    EXPECT_EQ(remaining(), sorted({objects[0], objects[2], objects[3], bot}));
    runFrames(1);
    EXPECT_EQ(remaining(), sorted({objects[0], objects[3], bot}));
    runFrames(1);
    EXPECT_EQ(remaining(), sorted({objects[3], bot}));
    // Ten more frames show that the object above the line stays, however long the bot hangs there.
    runFrames(10);
    EXPECT_EQ(remaining(), sorted({objects[3], bot}));
}

} // namespace
