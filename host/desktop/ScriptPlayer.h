#pragma once

#include "host/desktop/HostCommands.h"
#include "host/common/Lifecycle.h"
#include "host/desktop/Script.h"

#include <functional>
#include <string>
#include <vector>

namespace desktop {

// Plays a parsed script into the engine, frame by frame. Before frame N runs, `beforeFrame(N)`
// delivers that frame's input; after it is drawn, `afterFrame()` takes its screenshots. A tap and
// the back key are a press before their frame and a release before the next one. Scripted touches
// use finger 0.
class ScriptPlayer {
public:
    // Saves the frame just drawn as a PNG file; false when it cannot.
    using ScreenshotSaver = std::function<bool(const std::string& file)>;

    ScriptPlayer(std::vector<ScriptEvent> events, host::Lifecycle& lifecycle, const HostCommands& hostCommands,
                 ScreenshotSaver saveScreenshot);

    void beforeFrame(long long frame);
    // Delivers one event at once, as if the script held it for the coming frame: the autopilot's
    // taps and back key take the same way as the script's.
    void deliver(const ScriptEvent& event);
    // False when a screenshot could not be saved; `getError` says which.
    bool afterFrame();
    const std::string& getError() const { return error; }

    // The accelerometer's x the script holds (0 until it tilts).
    float getTilt() const { return tilt; }
    bool wantsScreenshots() const;

private:
    std::vector<ScriptEvent> events;
    host::Lifecycle& lifecycle;
    const HostCommands& hostCommands;
    ScreenshotSaver saveScreenshot;
    std::size_t next = 0;
    // Releases owed to the next frame.
    std::vector<ScriptEvent> pendingReleases;
    std::vector<std::string> pendingScreenshots;
    float tilt = 0.0f;
    std::string error;
};

} // namespace desktop
