/*
 * Follows a run from the loading splash to play and on to the next level, checking state,
 * positions and physics speed at set times. A run goes from LOADING, with an INTRO only when the
 * saucer is shown, to READY, LAUNCHING and PLAYING; crossing the transition line brings it back to
 * LOADING a second later. The helpers build on one another: enterRunOnTheMound() reaches READY,
 * launch() taps from there into play, and enterRunPastTheLine() uses both before it moves the bot
 * over the line. The level count is read from the shared LevelHelper.
 */
#include "GamePlayFixture.h"

#include "game/data/LevelHelper.h"
#include "game/data/StageHelper.h"
#include "game/objects/Platform.h"
#include "game/ui/KvoLabel.h"

#include "engine/audio/AudioEngine.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressBar.h"
#include "engine/skeleton/SkeletonNode.h"

#include <functional>

namespace {

using engine::Vec2;
using testsupport::runFrames;
using testsupport::runSeconds;
using testsupport::tap;

// Heights at which the mound and the bot come to rest after rising. They are the same for a new
// run and for the next level.
constexpr float MOUND_REST_Y = -146.0f;
constexpr float BOT_ON_MOUND_Y = 290.0f;

class RunStartTest : public GamePlayTest {
protected:
    // Frames until the condition holds, for at most `seconds` of game time.
    static bool runUntil(const std::function<bool()>& condition, double seconds)
    {
        // Game time is counted at 60 frames a second, so 1.5 seconds are at most 90 frames. The
        // condition is tested before each frame, and one that already holds costs none.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (condition()) return true;
            runFrames(1);
        }
        // The loop tests before each frame, so the outcome of the last frame still has to be
        // looked at here.
        return condition();
    }

    static engine::ProgressBar* loadingBarOf(const GamePlayScene& scene)
    {
        // The bar sits two levels down, inside a child of the scene. Null means that the splash is
        // gone.
        for (engine::Node* child : scene.getChildren()) {
            for (engine::Node* part : child->getChildren()) {
                if (auto* const bar = dynamic_cast<engine::ProgressBar*>(part)) return bar;
            }
        }
        return nullptr;
    }

    static std::vector<engine::SkeletonNode*> saucerPartsOf(const GamePlayScene& scene)
    {
        std::vector<engine::SkeletonNode*> parts;
        for (engine::Node* child : scene.getPlayLayer()->getChildren()) {
            auto* const skeleton = dynamic_cast<engine::SkeletonNode*>(child);
            // The parts are known by having no tag and by their exact place. A skeleton with a
            // tag, or one anywhere else, is not counted.
            if (skeleton != nullptr && skeleton->getTag() == engine::Node::INVALID_TAG &&
                skeleton->getPosition() == Vec2{W / 2.0f, H - 200.0f}) {
                parts.push_back(skeleton);
            }
        }
        return parts;
    }

    static engine::Node* moundOf(const GamePlayScene& scene)
    {
        // Null once the mound has been removed, some time after the launch.
        return scene.getPlayLayer()->getChildByTag(GamePlayScene::TAG_LAUNCH_MOUND);
    }

    // The tilt hint: the scene's child at z-order 4 holding the hint's text.
    static engine::Node* tiltHintOf(const GamePlayScene& scene)
    {
        for (engine::Node* child : scene.getChildren()) {
            // The check for children has to come before front(), which must not be called on an
            // empty list.
            if (child->getLocalZOrder() == 4 && !child->getChildren().empty() &&
                dynamic_cast<KvoLabel*>(child->getChildren().front()) != nullptr) {
                return child;
            }
        }
        return nullptr;
    }

    // A new run without the saucer, up to the bot standing on the mound.
    GamePlayScene* enterRunOnTheMound()
    {
        // Has to be set before the scene is entered. It goes through install.game(), so the helper
        // also serves after a restart.
        install.game().setShowUFO(false);
        GamePlayScene* const scene = enter(SHOW_NEW_RUN);
        EXPECT_TRUE(runUntil([scene] { return scene->getRunState() == READY; }, 1.5));
        // READY is reached while the mound is still rising; this lets the mound and the bot come
        // to rest.
        runSeconds(0.6);
        return scene;
    }

    // A run in play whose bot has just passed the transition line from below.
    GamePlayScene* enterRunPastTheLine()
    {
        GamePlayScene* const scene = enterRunOnTheMound();
        launch(*scene);
        const engine::Node* const line = scene->getPlayLayer()->getChildByTag(GamePlayScene::TAG_TRANSITION_LAYER);
        EXPECT_NE(line, nullptr);
        // EXPECT_NE does not stop the function, and ASSERT_NE cannot be used in one that returns a
        // value, so the missing line is handled by hand.
        if (line == nullptr) return scene;
        // Kept as a number, because crossing removes the line from the layer.
        const float lineY = line->getPositionY();
        // One frame below the line and one frame on it let the scene see the bot arrive from
        // below.
        scene->getBot()->setPosition(W / 2.0f, lineY - 200.0f);
        runFrames(1);
        scene->getBot()->setPosition(W / 2.0f, lineY);
        runFrames(1);
        EXPECT_TRUE(scene->isInTransition());
        return scene;
    }

    // Taps to launch and plays until the bot's launch; the velocity it was given then.
    Vec2 launch(GamePlayScene& scene)
    {
        Vec2 launchVelocity;
        Bot* const bot = scene.getBot();
        const auto signal = bot->launchCallback;
        bot->launchCallback = [&scene, &launchVelocity, signal](const std::string& name) {
            // The bot's own callback goes first, because the run may enter PLAYING through it. The
            // velocity is read right after that, before further frames of physics can change it.
            signal(name);
            if (scene.getRunState() == PLAYING) launchVelocity = scene.getBot()->getPhysicsBody()->getVelocity();
        };
        // Needs a run that is READY; in LOADING, INTRO or LAUNCHING a tap does not start a launch.
        tap(W / 2.0f, H / 2.0f);
        EXPECT_EQ(scene.getRunState(), LAUNCHING);
        EXPECT_TRUE(runUntil([&scene] { return scene.getRunState() == PLAYING; }, 2.0));
        return launchVelocity;
    }

    LevelHelper* const levels = LevelHelper::getInstance();
};

TEST_F(RunStartTest, TheLoadingSplashFillsWhileTheFirstFourLevelsAreBuilt)
{
    // Marks no level as loaded, so that the later change to 4 can only come from this splash.
    levels->setLastLoadedLevel(-1);
    GamePlayScene* const scene = enter(SHOW_NEW_RUN);
    EXPECT_EQ(scene->getRunState(), LOADING);
    engine::ProgressBar* const bar = loadingBarOf(*scene);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent()->getLocalZOrder(), 5);
    EXPECT_LT(bar->getPercentage(), 5.0f);

    // Taps mean nothing while loading.
    tap(W / 2.0f, H / 2.0f);
    EXPECT_EQ(scene->getRunState(), LOADING);
    EXPECT_EQ(levels->getLastLoadedLevel(), -1);

    runSeconds(0.2);
    // All four levels are in place after 0.2 seconds, long before the splash ends; the bar goes on
    // filling after the work is done.
    EXPECT_EQ(levels->getLastLoadedLevel(), 4);
    EXPECT_GT(bar->getPercentage(), 15.0f);
    // The line to level 5 lies in the cloud band above the fourth level.
    const engine::Node* const line = scene->getPlayLayer()->getChildByTag(GamePlayScene::TAG_TRANSITION_LAYER);
    ASSERT_NE(line, nullptr);
    const float top = StageHelper::getInstance()->getPosOffsetY();
    EXPECT_GT(line->getPositionY(), top - 100.0f);
    EXPECT_LT(line->getPositionY(), top + 300.0f);
    for (int i = 1; i < 4; ++i) EXPECT_LT(scene->getAtmosphereThreshold(i - 1), scene->getAtmosphereThreshold(i));
    // Thresholds are in score points, 100 units of height each, with the fraction cut off: a top
    // at 5050 would give 50.
    EXPECT_EQ(scene->getAtmosphereThreshold(3), static_cast<int>(top / 100.0f));
    // The first two stages wait above their places, without enemies.
    EXPECT_FALSE(scene->getReboundList().empty());
    for (const engine::Node* node : scene->getReboundList()) EXPECT_NE(node->getTag(), GamePlayScene::TAG_ENEMY);
    EXPECT_FALSE(scene->getScoreLabel()->isVisible() && scene->getBot() != nullptr);

    runSeconds(0.8);
    // The splash goes shortly before the run starts. In between, the state is still LOADING, there
    // is no bot yet and taps are ignored.
    EXPECT_EQ(loadingBarOf(*scene), nullptr);
    EXPECT_EQ(scene->getRunState(), LOADING);
    tap(W / 2.0f, H / 2.0f);
    EXPECT_EQ(scene->getRunState(), LOADING);
    EXPECT_EQ(scene->getBot(), nullptr);

    runSeconds(0.1);
    EXPECT_NE(scene->getRunState(), LOADING);
    EXPECT_TRUE(scene->getScoreLabel()->isVisible());
    EXPECT_TRUE(scene->getOrbsLabel()->isVisible());
    const engine::Node* const ground = scene->getChildByTag(GamePlayScene::TAG_GROUND);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->getPosition(), (Vec2{-2.0f * W, -148.0f}));
    ASSERT_NE(scene->getBot(), nullptr);
    EXPECT_NE(moundOf(*scene), nullptr);
}

TEST_F(RunStartTest, TheSaucerDropsTheBotOnTheFirstRunOnly)
{
    GamePlayScene* scene = enter(SHOW_NEW_RUN);
    runSeconds(1.1);
    EXPECT_EQ(scene->getRunState(), INTRO);
    // The flag is cleared as soon as the intro runs, not at its end, so the next run starts
    // without the saucer.
    EXPECT_FALSE(game.getShowUFO());
    EXPECT_EQ(saucerPartsOf(*scene).size(), 2u);
    tap(W / 2.0f, H / 2.0f);
    EXPECT_EQ(scene->getRunState(), INTRO);

    // The saucer lets the bot go; it falls onto the rising mound and the world stops.
    ASSERT_TRUE(runUntil([scene] { return scene->getPhysicsSpeed() == 3.0f; }, 3.0));
    EXPECT_EQ(scene->getRunState(), INTRO);
    ASSERT_TRUE(runUntil([scene] { return scene->getRunState() == READY; }, 4.0));
    EXPECT_EQ(scene->getPhysicsSpeed(), 0.0f);
    const float landedY = scene->getBot()->getPhysicsBody()->getPosition().y;
    runSeconds(1.5);
    // With the physics speed at 0 the body must not sink or slide, however long the player waits
    // to tap.
    EXPECT_EQ(scene->getBot()->getPhysicsBody()->getPosition().y, landedY);
    EXPECT_TRUE(saucerPartsOf(*scene).empty());
    EXPECT_FLOAT_EQ(moundOf(*scene)->getPositionY(), MOUND_REST_Y);
    // Here the bot lands by falling, so its height is only roughly that of the mound. In later
    // runs it is carried up and must match exactly.
    EXPECT_NEAR(scene->getBot()->getPositionY(), BOT_ON_MOUND_Y, 20.0f);
    for (const engine::Node* node : scene->getReboundList()) {
        if (const auto* const platform = dynamic_cast<const Platform*>(node)) {
            // Platforms wait above their places while loading; by now each one must have come down
            // to its own height.
            EXPECT_EQ(platform->getPositionY(), platform->getPosY());
        }
    }

    // Every later run rises straight onto the mound.
    scene = enter(SHOW_NEW_RUN);
    ASSERT_TRUE(runUntil([scene] { return scene->getRunState() != LOADING; }, 1.5));
    EXPECT_EQ(scene->getRunState(), READY);
    EXPECT_TRUE(saucerPartsOf(*scene).empty());
    // READY comes at the start of the rise, so the bot is still far below its resting height of
    // 290.
    EXPECT_LT(scene->getBot()->getPositionY(), 60.0f);
    runSeconds(0.6);
    EXPECT_EQ(scene->getBot()->getPosition(), (Vec2{W / 2.0f, BOT_ON_MOUND_Y}));
    EXPECT_EQ(moundOf(*scene)->getPosition(), (Vec2{W / 2.0f, MOUND_REST_Y}));
}

TEST_F(RunStartTest, ATapLaunchesTheBotUpwardsAndTheRunIsUnderWay)
{
    GamePlayScene* const scene = enterRunOnTheMound();
    engine::Node* const pauseButton = scene->getChildByTag(GamePlayScene::TAG_PAUSE_BUTTON);
    EXPECT_FALSE(pauseButton->isVisible());
    // Cleared before the launch, so that the sound looked for below must come from it.
    engine::AudioEngine::getInstance().clearEventLog();

    const Vec2 velocity = launch(*scene);
    EXPECT_EQ(velocity, (Vec2{0.0f, 400.0f}));
    EXPECT_FLOAT_EQ(scene->getPhysicsSpeed(), 4.2f);
    EXPECT_TRUE(pauseButton->isVisible());
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "keepScreenOn true"), 1);
    bool wee = false;
    for (const engine::AudioEvent& event : engine::AudioEngine::getInstance().getEventLog()) {
        wee = wee || event.file == "sounds/Wee_10.mp3";
    }
    EXPECT_TRUE(wee);

    // The bot leaves the mound for good: standing on it again means nothing now.
    float previousY = scene->getBot()->getPositionY();
    // Every one of the 20 frames must take the bot higher. Touching the mound on the way out must
    // neither hold it nor bring it back to READY.
    for (int frame = 0; frame < 20; ++frame) {
        runFrames(1);
        EXPECT_GT(scene->getBot()->getPositionY(), previousY);
        previousY = scene->getBot()->getPositionY();
    }
    EXPECT_EQ(scene->getRunState(), PLAYING);
    EXPECT_FLOAT_EQ(scene->getPhysicsSpeed(), 4.2f);
    runSeconds(1.0);
    // The mound is removed after the launch, while the ground stays in the scene.
    EXPECT_EQ(moundOf(*scene), nullptr);
    EXPECT_NE(scene->getChildByTag(GamePlayScene::TAG_GROUND), nullptr);
}

TEST_F(RunStartTest, ThePauseButtonAndTapsWaitForTheLaunch)
{
    GamePlayScene* const scene = enterRunOnTheMound();
    // The button is still hidden, but its place can be read already and is used for both taps.
    const Vec2 pausePlace = scene->getChildByTag(GamePlayScene::TAG_PAUSE_BUTTON)->getPosition();
    tap(W / 2.0f, H / 2.0f);
    ASSERT_EQ(scene->getRunState(), LAUNCHING);
    // Neither a tap on the hidden button nor a second tap on the screen may disturb a launch under
    // way. The same place does pause the run once it is in play.
    tap(pausePlace);
    tap(W / 2.0f, H / 2.0f);
    EXPECT_EQ(scene->getRunState(), LAUNCHING);
    EXPECT_EQ(scene->getPhysicsSpeed(), 0.0f);
    ASSERT_TRUE(runUntil([scene] { return scene->getRunState() == PLAYING; }, 2.0));
    tap(pausePlace);
    EXPECT_EQ(scene->getRunState(), PAUSED);
}

TEST_F(RunStartTest, TheTiltHintShowsOnceAnInstallation)
{
    GamePlayScene* scene = enterRunOnTheMound();
    EXPECT_FALSE(game.isTiltInstructionsSeen());
    launch(*scene);
    engine::Node* const hint = tiltHintOf(*scene);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(static_cast<KvoLabel*>(hint->getChildren().front())->getString(), "tilt to move");
    // Marked as seen when the hint appears, not when it has faded, so quitting in between does not
    // bring it back.
    EXPECT_TRUE(game.isTiltInstructionsSeen());
    // The hint is still fully opaque after 1.1 seconds and has faded out completely by 5.1.
    runSeconds(1.1);
    EXPECT_EQ(hint->getOpacity(), 255);
    runSeconds(4.0);
    EXPECT_EQ(hint->getOpacity(), 0);

    // Stored at once: a later launch of the game does not show it again.
    engine::Director::getInstance().reset();
    install.restart();
    scene = enterRunOnTheMound();
    launch(*scene);
    EXPECT_EQ(tiltHintOf(*scene), nullptr);
    EXPECT_TRUE(install.game().isTiltInstructionsSeen());
}

TEST_F(RunStartTest, TheTransitionLineBuildsTheNextLevelFromTheBottom)
{
    GamePlayScene* const scene = enterRunOnTheMound();
    launch(*scene);
    engine::Layer* const playLayer = scene->getPlayLayer();
    const engine::Node* const line = playLayer->getChildByTag(GamePlayScene::TAG_TRANSITION_LAYER);
    ASSERT_NE(line, nullptr);

    // A struck bot thrown through the line does not move on.
    scene->setRunState(HIT);
    scene->getBot()->setPosition(W / 2.0f, line->getPositionY());
    runFrames(2);
    EXPECT_FALSE(scene->isInTransition());
    ASSERT_NE(playLayer->getChildByTag(GamePlayScene::TAG_TRANSITION_LAYER), nullptr);

    scene->setRunState(PLAYING);
    scene->getBot()->setPosition(W / 2.0f, line->getPositionY() - 200.0f);
    runFrames(1);
    scene->getBot()->setPosition(W / 2.0f, line->getPositionY());
    runFrames(1);
    EXPECT_TRUE(scene->isInTransition());
    EXPECT_EQ(playLayer->getChildByTag(GamePlayScene::TAG_TRANSITION_LAYER), nullptr);
    // Crossing only starts the transition: the line goes at once, but play continues for about a
    // second before the next level is built.
    EXPECT_EQ(scene->getRunState(), PLAYING);

    runSeconds(1.0);
    EXPECT_EQ(scene->getRunState(), LOADING);
    EXPECT_FALSE(scene->isInTransition());
    EXPECT_EQ(levels->getLastLoadedLevel(), 5);
    // The new level begins at the bottom again: the layer is scrolled back to 0 and the bot waits
    // low at 36, until the mound lifts it to 290.
    EXPECT_EQ(playLayer->getPositionY(), 0.0f);
    EXPECT_EQ(scene->getPhysicsSpeed(), 0.0f);
    EXPECT_EQ(scene->getBot()->getPosition(), (Vec2{W / 2.0f, 36.0f}));
    EXPECT_NE(playLayer->getChildByName(GamePlayScene::LAUNCH_CLOUDS_NAME), nullptr);
    // The line just crossed was removed, so this is a new one, leading on to the level after.
    EXPECT_NE(playLayer->getChildByTag(GamePlayScene::TAG_TRANSITION_LAYER), nullptr);
    EXPECT_FALSE(scene->getReboundList().empty());
    for (const engine::Node* node : scene->getReboundList()) EXPECT_NE(node->getTag(), GamePlayScene::TAG_ENEMY);
    tap(W / 2.0f, H / 2.0f);
    EXPECT_EQ(scene->getRunState(), LOADING);

    runSeconds(1.6);
    EXPECT_EQ(scene->getRunState(), READY);
    EXPECT_EQ(scene->getBot()->getPosition(), (Vec2{W / 2.0f, BOT_ON_MOUND_Y}));
    EXPECT_EQ(moundOf(*scene)->getPosition(), (Vec2{W / 2.0f, MOUND_REST_Y}));
    EXPECT_EQ(launch(*scene), (Vec2{0.0f, 400.0f}));
    EXPECT_LT(playLayer->getChildByName(GamePlayScene::LAUNCH_CLOUDS_NAME)->getOpacity(), 255);
}

TEST_F(RunStartTest, APauseInTheSecondAfterTheLineHoldsTheLevelChangeUntilTheRunResumes)
{
    GamePlayScene* const scene = enterRunPastTheLine();
    // Uses up half of the second, so that about half is left when the run resumes.
    runSeconds(0.5);
    scene->onPauseGame();
    runSeconds(3.0);
    EXPECT_EQ(scene->getRunState(), PAUSED);
    EXPECT_TRUE(scene->isInTransition());
    // Three seconds of pause are longer than the whole delay, so an unpaused timer would have
    // loaded level 5 by now.
    EXPECT_EQ(levels->getLastLoadedLevel(), 4);

    engine::AudioEngine::getInstance().clearEventLog();
    // Cleared so that the comparison below covers the resume alone, which must make exactly one
    // host call.
    host.calls.clear();
    scene->onResumeGame();
    EXPECT_EQ(scene->findDescendantByName("pause-layer"), nullptr);
    EXPECT_EQ(host.calls, std::vector<std::string>{"keepScreenOn true"});
    EXPECT_EQ(engine::AudioEngine::getInstance().getEventLog().front().file, "sounds/Music Gameplay.mp3");
    // What was left of the second.
    runSeconds(0.4);
    EXPECT_EQ(scene->getRunState(), PLAYING);
    runSeconds(0.2);
    EXPECT_EQ(scene->getRunState(), LOADING);
    EXPECT_EQ(levels->getLastLoadedLevel(), 5);
    runSeconds(1.6);
    EXPECT_EQ(scene->getRunState(), READY);
}

TEST_F(RunStartTest, ABotStruckInTheSecondAfterTheLineFallsToTheEndOfItsRun)
{
    GamePlayScene* const scene = enterRunPastTheLine();
    // The strike comes after the crossing, with the level change already pending. It must cancel
    // the change: 1.5 seconds later no new level is loaded and the state is still HIT.
    scene->setRunState(HIT);
    runSeconds(1.5);
    EXPECT_EQ(scene->getRunState(), HIT);
    EXPECT_EQ(levels->getLastLoadedLevel(), 4);
}

} // namespace
