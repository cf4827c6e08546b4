#pragma once

#include "host/common/FrameInput.h"
#include "host/common/Lifecycle.h"
#include "host/desktop/ScriptPlayer.h"

namespace desktop {

class Autopilot;
class WindowInput;

// The desktop's input of a frame, in this order: the window's events, the script's, the
// autopilot's. The tilt is the script's plus the keyboard's plus the autopilot's; after the frame,
// the script's screenshots are saved.
class DesktopInput : public host::FrameInput {
public:
    // `window` is null when headless, `autopilot` when the player plays.
    DesktopInput(ScriptPlayer& script, const host::Lifecycle& lifecycle, WindowInput* window,
                 Autopilot* autopilot = nullptr);

    void beforeFrame(long long frame, float dt) override;
    float getTilt() const override;
    bool isEndRequested() const override;
    bool afterFrame() override { return script.afterFrame(); }
    std::string getError() const override { return script.getError(); }

private:
    ScriptPlayer& script;
    const host::Lifecycle& lifecycle;
    WindowInput* window;
    Autopilot* autopilot;
    float keyboardTilt = 0.0f;
};

} // namespace desktop
