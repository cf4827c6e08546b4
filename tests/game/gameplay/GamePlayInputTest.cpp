/*
 * Sends taps, keys and game notifications to the gameplay scene and checks which run states react
 * to them. Most tests loop over the run states: each pass builds a new scene in one state, sends a
 * single input and compares the resulting state, the pause overlay or the running scene with what
 * that state allows. Recorded host calls are cleared just before an input where a test checks
 * them, so that the calls made while setting up are not counted.
 */
#include "GamePlayFixture.h"

#include "game/screens/GetOrbs.h"
#include "game/ui/KvoLabel.h"
#include "game/ui/PauseLayer.h"

using testsupport::pressBack;
using testsupport::tap;

namespace {

// The loops below take their cases from this list, so a run state missing here is not covered by
// them. SCOPED_TRACE prints the state of a failing pass.
const RunState ALL_STATES[] = {HOME, INTRO, READY, LAUNCHING, PLAYING, PAUSED, HIT, FALLEN, GAME_OVER, LOADING};

class GamePlayInputTest : public GamePlayTest {
protected:
    // A scene in the state, reached the way the game reaches it where that matters: the bot is
    // on the play layer, and a paused run has its pause overlay.
    GamePlayScene* sceneIn(RunState state)
    {
        // HOME also goes through a new-run scene here, so it has the state but not the home screen
        // and its daily bonus. A test that needs those enters SHOW_HOME itself.
        GamePlayScene* const scene = enter(SHOW_NEW_RUN);
        scene->loadBot();
        // A pause is accepted only from PLAYING, so PAUSED is reached by playing first and then
        // pausing. Setting the state directly would leave out the overlay and the stopped physics.
        scene->setRunState(state == PAUSED ? PLAYING : state);
        if (state == PAUSED) scene->onPauseGame();
        return scene;
    }

    static bool hasPauseOverlay(const GamePlayScene& scene)
    {
        // Searches the whole tree below the scene, so it does not depend on which layer holds the
        // overlay.
        return scene.findDescendantByName("pause-layer") != nullptr;
    }

    static engine::Vec2 positionOf(const GamePlayScene& scene, int tag)
    {
        // Finds direct children only and does not check for null, so the tag must belong to a node
        // the scene has already built.
        return scene.getChildByTag(tag)->getPosition();
    }
};

TEST_F(GamePlayInputTest, ATapAnywhereLaunchesTheBotOnlyFromTheMound)
{
    for (const RunState state : ALL_STATES) {
        SCOPED_TRACE(state);
        GamePlayScene* const scene = sceneIn(state);
        tap(200.0f, 400.0f);
        // READY turns into LAUNCHING; the other states must come out as they went in, PAUSED
        // included.
        EXPECT_EQ(scene->getRunState(), state == READY ? LAUNCHING : state);
    }
}

TEST_F(GamePlayInputTest, ThePauseButtonPausesARun)
{
    GamePlayScene* const scene = enter(SHOW_NEW_RUN);
    // Goes through the real launch instead of setRunState, because the button's visibility is part
    // of what is checked.
    startPlaying(*scene);
    engine::Node* const pause = scene->getChildByTag(GamePlayScene::TAG_PAUSE_BUTTON);
    // Shown once the run is under way; hidden, it lets the tap through to the screen.
    EXPECT_TRUE(pause->isVisible());
    pause->setVisible(false);
    tap(pause->getPosition());
    EXPECT_EQ(scene->getRunState(), PLAYING);

    pause->setVisible(true);
    // Drops the calls made by the launch, so the exact comparison below sees only what the pause
    // did.
    host.calls.clear();
    tap(pause->getPosition());
    EXPECT_EQ(scene->getRunState(), PAUSED);
    EXPECT_TRUE(hasPauseOverlay(*scene));
    EXPECT_FLOAT_EQ(scene->getPhysicsSpeed(), 0.0f);
    EXPECT_EQ(host.calls, std::vector<std::string>{"keepScreenOn false"});
}

// The icon and the label are tapped in turn, and both open the dialog, but only in READY.
TEST_F(GamePlayInputTest, TheOrbCounterOpensTheGetOrbsDialogOnTheMound)
{
    // While paused the pause overlay lies over the counter and swallows the tap.
    for (const RunState state : ALL_STATES) {
        SCOPED_TRACE(state);
        GamePlayScene* const scene = sceneIn(state);
        for (const int tag : {GamePlayScene::TAG_ORB_ICON, GamePlayScene::TAG_ORBS_LABEL}) {
            tap(positionOf(*scene, tag));
            const std::vector<engine::Node*>& dialogs = scene->getFadingLayer()->getChildren();
            const bool opens = state == READY;
            // Stops here on a wrong count, since front() on an empty list is undefined.
            ASSERT_EQ(dialogs.size(), opens ? 1u : 0u) << tag;
            if (!opens) continue;
            EXPECT_NE(dynamic_cast<GetOrbs*>(dialogs.front()), nullptr);
            static_cast<GetOrbs*>(dialogs.front())->hide();
            // Gives the hidden dialog time to leave the fading layer. Otherwise it would still be
            // there when the label is tapped and the count of one would no longer hold.
            testsupport::runSeconds(0.2);
        }
    }
}

TEST_F(GamePlayInputTest, TheBackKeyPausesResumesQuitsOrGoesHomeByRunState)
{
    for (const RunState state : ALL_STATES) {
        SCOPED_TRACE(state);
        // Starts each pass with a clean director, so neither a scene nor a request to end is left
        // from the state before.
        engine::Director::getInstance().reset();
        GamePlayScene* const scene = state == HOME ? enter(SHOW_HOME) : sceneIn(state);
        if (state == HOME) {
            // The daily bonus of a fresh install is open first; the back key pays it, and it
            // closes half a second later.
            pressBack();
            testsupport::runSeconds(0.7);
        }
        // The press under test. For HOME it is the second one, as the first was used up by the
        // daily bonus.
        pressBack();
        switch (state) {
        case PAUSED:
            EXPECT_EQ(running(), scene);
            EXPECT_EQ(scene->getRunState(), PLAYING);
            EXPECT_FALSE(hasPauseOverlay(*scene));
            break;
        case PLAYING:
            EXPECT_EQ(running(), scene);
            EXPECT_EQ(scene->getRunState(), PAUSED);
            break;
        case HOME:
            EXPECT_TRUE(engine::Director::getInstance().isEndRequested());
            break;
        // The seven states left over abandon the run: a different scene is running afterwards, and
        // it shows the home screen.
        default:
            ASSERT_NE(running(), nullptr);
            EXPECT_NE(running(), scene);
            EXPECT_EQ(running()->getShowingMode(), SHOW_HOME);
            EXPECT_EQ(running()->getRunState(), HOME);
            break;
        }
    }
}

// Only the first two rows change anything. The other six send a notification in a state that
// ignores it, where the state, the overlay and the host must all be left alone.
TEST_F(GamePlayInputTest, PauseAndResumeNotificationsOnlyActInTheirStates)
{
    struct Case {
        RunState state;
        const char* notification;
        RunState expected;
    };
    const Case cases[] = {
        {PLAYING, "PAUSE_PLAY_NOTIFICATION", PAUSED},   {PAUSED, "RESUME_PLAY_NOTIFICATION", PLAYING},
        {READY, "PAUSE_PLAY_NOTIFICATION", READY},      {PAUSED, "PAUSE_PLAY_NOTIFICATION", PAUSED},
        {HIT, "PAUSE_PLAY_NOTIFICATION", HIT},          {PLAYING, "RESUME_PLAY_NOTIFICATION", PLAYING},
        {LOADING, "RESUME_PLAY_NOTIFICATION", LOADING}, {GAME_OVER, "RESUME_PLAY_NOTIFICATION", GAME_OVER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.notification);
        GamePlayScene* const scene = sceneIn(c.state);
        const bool overlayBefore = hasPauseOverlay(*scene);
        // Must follow sceneIn, because building a paused scene already reports keepScreenOn to the
        // host.
        host.calls.clear();
        game.triggerEvent(c.notification);
        EXPECT_EQ(scene->getRunState(), c.expected);
        EXPECT_EQ(hasPauseOverlay(*scene), c.expected == PAUSED);
        if (c.expected == c.state) {
            EXPECT_EQ(hasPauseOverlay(*scene), overlayBefore);
            EXPECT_TRUE(host.calls.empty());
        }
    }
}

// Pausing sets the physics speed to 0, so resuming has to put back the playing speed of 4.2 as
// well as the state.
TEST_F(GamePlayInputTest, ResumingRestoresThePhysicsSpeedAndKeepsTheScreenOn)
{
    GamePlayScene* const scene = sceneIn(PAUSED);
    host.calls.clear();
    game.triggerEvent("RESUME_PLAY_NOTIFICATION");
    EXPECT_FLOAT_EQ(scene->getPhysicsSpeed(), 4.2f);
    EXPECT_EQ(host.calls, std::vector<std::string>{"keepScreenOn true"});
}

TEST_F(GamePlayInputTest, TheOrbCounterFollowsTheBalance)
{
    GamePlayScene* const scene = enter(SHOW_NEW_RUN);
    game.addOrbs(35, true);
    EXPECT_EQ(scene->getOrbsLabel()->getString(), "35");
    // With the second argument false the label is not refreshed: it still reads 35 after 5 orbs
    // are taken away.
    game.addOrbs(-5, false);
    EXPECT_EQ(scene->getOrbsLabel()->getString(), "35");
}

} // namespace

namespace {

using engine::KeyCode;
using testsupport::pressKey;

// Return acts in two states, READY to LAUNCHING and PAUSED to PLAYING. No overlay may remain in
// any state, since the only one that had it has been resumed.
TEST_F(GamePlayInputTest, ReturnLaunchesFromTheMoundAndResumesAPausedRun)
{
    for (const RunState state : ALL_STATES) {
        SCOPED_TRACE(state);
        GamePlayScene* const scene = sceneIn(state);
        pressKey(KeyCode::ENTER);
        EXPECT_EQ(scene->getRunState(), state == READY ? LAUNCHING : state == PAUSED ? PLAYING : state);
        EXPECT_FALSE(hasPauseOverlay(*scene));
    }
}

// The same key works both ways, so the second press depends on the state left by the first.
TEST_F(GamePlayInputTest, PPausesARunAndResumesIt)
{
    GamePlayScene* const scene = enter(SHOW_NEW_RUN);
    startPlaying(*scene);
    pressKey(KeyCode::P);
    EXPECT_EQ(scene->getRunState(), PAUSED);
    EXPECT_TRUE(hasPauseOverlay(*scene));
    pressKey(KeyCode::P);
    EXPECT_EQ(scene->getRunState(), PLAYING);
    EXPECT_FALSE(hasPauseOverlay(*scene));
}

TEST_F(GamePlayInputTest, ReturnClaimsTheDailyBonusThenPlays)
{
    GamePlayScene* const scene = enter(SHOW_HOME);
    const int orbs = game.getOrbs();
    pressKey(KeyCode::ENTER);
    EXPECT_GT(game.getOrbs(), orbs);
    // The dialog closes half a second after paying; then Return is the home screen's play.
    testsupport::runSeconds(0.7);
    EXPECT_EQ(scene->getFadingLayer()->getChildrenCount(), 0u);
    host.calls.clear();
    pressKey(KeyCode::ENTER);
    // Looks for the event among the calls instead of comparing the whole list, as starting a game
    // may report other things too.
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "trackEvent Game Started"), host.calls.end());
}

} // namespace
