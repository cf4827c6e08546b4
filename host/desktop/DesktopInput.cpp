/*
 * Gathers a frame's input from window, script and autopilot, and adds up their tilts.
 */
#include "host/desktop/DesktopInput.h"

#include "host/desktop/Autopilot.h"
#include "host/desktop/Signals.h"
#include "host/desktop/WindowInput.h"

namespace desktop {

DesktopInput::DesktopInput(ScriptPlayer& scriptPlayer, const host::Lifecycle& appLifecycle, WindowInput* windowInput,
                           Autopilot* player)
    : script(scriptPlayer), lifecycle(appLifecycle), window(windowInput), autopilot(player)
{
}

void DesktopInput::beforeFrame(long long frame, float dt)
{
    if (window) {
        window->pollEvents();
        // Once the window is closing, neither script nor autopilot acts any more.
        if (window->isCloseRequested()) return;
    }
    script.beforeFrame(frame);
    keyboardTilt = window ? window->updateTilt(dt) : 0.0f;
    if (autopilot && !lifecycle.isInBackground()) autopilot->beforeFrame(dt);
}

float DesktopInput::getTilt() const
{
    // The autopilot is not run in the background, so its last tilt would otherwise keep steering.
    const float autopilotTilt = autopilot && !lifecycle.isInBackground() ? autopilot->getTilt() : 0.0f;
    return script.getTilt() + keyboardTilt + autopilotTilt;
}

bool DesktopInput::isEndRequested() const
{
    return (window != nullptr && window->isCloseRequested()) || getStopSignal() != 0;
}

} // namespace desktop
