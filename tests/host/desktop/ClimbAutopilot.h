#pragma once

#include "host/desktop/PlayFieldReader.h"
#include "host/desktop/Steering.h"

#include <string>
#include <vector>

class GamePlayScene;

// A player for scenario tests: starts the game in this process exactly as the headless desktop
// program does, and plays a run by looking at it, tapping where a player would and tilting
// as the desktop program's autopilot does. What it does is written down as a desktop script, so
// the program replays the same run frame for frame. It climbs until it has passed the levels
// asked for, then steers off the platforms and lets the bot fall.
class ClimbAutopilot {
public:
    struct Result {
        // The script that replays the run, and its length in frames.
        std::string script;
        long long frames = 0;
        // The first frame of play.
        long long playingFrom = 0;
        bool transitionPassed = false;
        bool powerUpTaken = false;
        bool fell = false;
        int score = 0;
        // Frames at which the sky showed a new atmosphere, and which.
        std::vector<std::pair<long long, int>> atmospheres;
    };

    ClimbAutopilot(std::string dataDirectory, std::string hostLog, unsigned int seed);

    // Plays until the run is over and its overlay shows, the climb has stalled, or `maxFrames`.
    Result play(long long maxFrames);

private:
    enum class Phase { HOME, CLIMBING, FALLING, OVER };

    void decide(long long frame, const GamePlayScene* scene);
    void steer(long long frame, const GamePlayScene& scene);
    void tap(long long frame, int x, int y);
    void setTilt(long long frame, float value);

    std::string dataDirectory;
    std::string hostLog;
    unsigned int seed;

    Phase phase = Phase::HOME;
    Result result;
    float tilt = 0.0f;
    bool tapPending = false;
    int tapX = 0;
    int tapY = 0;
    bool backPending = false;
    bool launched = false;
    int levelsEntered = 0;
    long long playingInNewLevel = 0;
    long long overFrames = 0;
    int lastAtmosphere = 0;
    int bestScore = 0;
    long long lastClimb = 0;
    desktop::PlayFieldReader reader;
    desktop::Steering steering;
};
