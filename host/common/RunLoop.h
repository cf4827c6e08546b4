#pragma once

#include "host/common/FrameInput.h"
#include "host/common/Lifecycle.h"

#include <optional>
#include <string>

namespace host {

// The frame loop of every host: runs frames until the frame count is reached, the input asks to
// end or the game does. Frames are counted from 0, also while the game's frame loop is stopped in
// the background. Each frame: the input, the tilt, the director's frame, then the input's after-frame
// work. Calling `run` again goes on counting where the last call stopped.
class RunLoop {
public:
    struct Settings {
        // The real clock (a window) or frames of exactly 1/60 s (headless).
        bool realClock = false;
        // How many frames this call runs at most.
        std::optional<long long> frames;
    };

    RunLoop(FrameInput& input, const Lifecycle& lifecycle);

    // False when the input stopped the loop with an error; `getError` says why.
    bool run(const Settings& settings);
    const std::string& getError() const { return error; }
    long long getFramesRun() const { return framesRun; }

private:
    void sendTilt() const;

    FrameInput& input;
    const Lifecycle& lifecycle;
    long long framesRun = 0;
    std::string error;
};

} // namespace host
