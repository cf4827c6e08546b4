#pragma once

#include "host/android/PhoneInput.h"
#include "host/common/Lifecycle.h"
#include "host/common/RunLoop.h"

#include "engine/platform/Application.h"
#include "engine/render/WindowRenderer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace android {

// What the phone tells the game when it starts it.
struct PhoneSetup {
    // The asset root: "" on the phone, where the assets are read from the package.
    std::string assetRoot;
    // The app's own folder for settings and scores.
    std::string writableFolder;
    // The screen in pixels.
    int frameWidth = 0;
    int frameHeight = 0;
    // The real clock and the device's sound; without them frames last exactly 1/60 s and the game
    // plays silently, as headless runs do.
    bool deviceClockAndSound = true;
    // Called on the game's thread before each frame's input: the host's answers arrive there.
    std::function<void()> beforeEachFrame;
};

// The game as the phone runs it: a full-screen window, the phone's input and the shared frame loop.
// Ending it takes the scene, the sounds and the window down; the host's services stay, since the
// host application set them when it loaded the library.
class PhoneGame {
public:
    PhoneGame() = default;
    PhoneGame(const PhoneGame&) = delete;
    PhoneGame& operator=(const PhoneGame&) = delete;
    ~PhoneGame();

    // Opens the window and launches the game; false when either fails (the reason is in the log).
    bool start(const PhoneSetup& setup);
    // Runs frames until the game ends, or at most `frames` more.
    void run(std::optional<long long> frames = std::nullopt);

private:
    bool deviceClock = true;
    bool videoStarted = false;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::WindowRenderer> window;
    std::unique_ptr<host::Lifecycle> lifecycle;
    std::unique_ptr<PhoneInput> input;
    std::unique_ptr<host::RunLoop> loop;
};

} // namespace android
