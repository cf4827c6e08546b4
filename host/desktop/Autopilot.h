#pragma once

#include "host/desktop/PlayFieldReader.h"
#include "host/desktop/Steering.h"

#include "game/gameplay/RunState.h"

#include <functional>
#include <optional>

class GamePlayScene;

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace desktop {

class ScriptPlayer;

// Plays the game as a player would, with a player's inputs only: taps and the back key through the
// script's way into the engine, and the accelerometer. From the home screen it closes a dialog
// that opened over it, presses play, taps to launch from the mound (again after every new level),
// steers the tilt towards the best platform within reach (Steering), and on the game-over overlay
// notes the run and plays again until it has played the runs asked for; then it ends the program.
// It reads only what is on screen, and uses no random numbers: with a seeded game it plays the
// same way every time.
class Autopilot {
public:
    // Why a run ended.
    enum class End { FELL, SPIKES, ENEMY, GAVE_UP };
    struct RunResult {
        int score = 0;
        int earnedOrbs = 0;
        // Levels left through the cloud band at their top.
        int levelChanges = 0;
        // Pickups that gave the bot a power.
        int powerUpsTaken = 0;
        End end = End::FELL;
        // What was on screen when the run was decided: as the autopilot gave up, else the last
        // frame it steered.
        PlayField field;
    };
    // Called when the game-over overlay shows a finished run; runs count from 1.
    using RunReport = std::function<void(long long run, const RunResult& result)>;

    // `runs`: runs to play before the program ends; none to play until it is stopped.
    Autopilot(ScriptPlayer& input, std::optional<long long> runs, RunReport report);

    // Before each frame: looks at what the last frame left on screen and acts on it.
    // `frameTime`: real seconds the coming frame lasts.
    void beforeFrame(float frameTime);
    // The accelerometer's x to send with the coming frame.
    float getTilt() const { return tilt; }
    long long getRunsFinished() const { return runsFinished; }

private:
    void startWatching(const engine::Scene* scene, RunState state);
    void noteState(RunState state);
    bool closeDialog(const GamePlayScene& scene);
    void pressPlay(const GamePlayScene& scene);
    // Steers for the coming frame; a run that no longer climbs is let go.
    void play(const GamePlayScene& scene, float frameTime);
    void launch();
    // The bot was struck: by the enemy it touches, else by spikes.
    End strikeCause() const;
    void finishRun(const GamePlayScene& scene);
    // A node that has settled on screen: shown, opaque and no longer moving in.
    bool isSettled(const engine::Node* node);
    void tap(const engine::Node& node);
    void tapAt(float x, float y);
    void pressBack();

    ScriptPlayer& input;
    const std::optional<long long> runsWanted;
    const RunReport report;
    PlayFieldReader reader;
    Steering steering;
    float tilt = 0.0f;
    long long runsFinished = 0;

    const engine::Scene* watchedScene = nullptr;
    RunState state = HOME;
    int framesInState = 0;
    // The node last looked at to tap, and for how many frames in a row it has stood settled.
    const engine::Node* settling = nullptr;
    int framesSettled = 0;
    int framesSinceInput = 0;
    int levelChanges = 0;
    // The run's best score so far, and how long it has stood.
    int bestScore = 0;
    int framesWithoutClimb = 0;
    bool runNoted = false;
    int powerUpsTaken = 0;
    int lastPowerUp = 0;
    End end = End::FELL;
    // What was on screen the frame before, to tell what struck the bot.
    PlayField lastField;
    // What was on screen as the autopilot gave up the run.
    PlayField givenUpField;
};

} // namespace desktop
