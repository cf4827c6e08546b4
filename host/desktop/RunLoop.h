#pragma once

#include "host/desktop/Lifecycle.h"
#include "host/desktop/ScriptPlayer.h"

#include <optional>
#include <string>

namespace desktop {

class Autopilot;
class WindowInput;

// Runs frames until the frame count is reached, the window closes, the game asks to end or a stop
// signal came (Signals.h). Frames are counted from 0 by the program, also while the game's frame
// loop is stopped in the background. Each frame: the window's input, the script's input, the
// autopilot's, the tilt, then the director's frame, then the script's screenshots.
class RunLoop {
public:
    struct Settings {
        // The real clock (window) or frames of exactly 1/60 s (headless).
        bool realClock = false;
        std::optional<long long> frames;
    };

    // `window` is null when headless, `autopilot` when the player plays.
    RunLoop(ScriptPlayer& script, Lifecycle& lifecycle, WindowInput* window, Autopilot* autopilot = nullptr);

    // False when a scripted screenshot failed; `getError` says why.
    bool run(const Settings& settings);
    const std::string& getError() const { return error; }
    long long getFramesRun() const { return framesRun; }

private:
    void sendTilt(float addedTilt) const;

    ScriptPlayer& script;
    Lifecycle& lifecycle;
    WindowInput* window;
    Autopilot* autopilot;
    long long framesRun = 0;
    std::string error;
};

} // namespace desktop
