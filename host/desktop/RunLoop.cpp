#include "host/desktop/RunLoop.h"

#include "host/desktop/Autopilot.h"
#include "host/desktop/Signals.h"
#include "host/desktop/WindowInput.h"

#include "engine/events/InputFeed.h"
#include "engine/platform/Director.h"
#include "engine/platform/View.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>

namespace desktop {

namespace {

constexpr float fixedFrameTime = 1.0f / 60.0f;
// A frame that took longer (a stall, a dragged window) counts as this long, so nothing jumps.
constexpr double longestFrameTime = 0.1;

double secondsNow()
{
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace

RunLoop::RunLoop(ScriptPlayer& scriptPlayer, Lifecycle& appLifecycle, WindowInput* windowInput, Autopilot* player)
    : script(scriptPlayer), lifecycle(appLifecycle), window(windowInput), autopilot(player)
{
}

bool RunLoop::run(const Settings& settings)
{
    engine::Director& director = engine::Director::getInstance();
    double previousStart = secondsNow();
    for (long long frame = 0; !settings.frames || frame < *settings.frames; ++frame) {
        const double start = secondsNow();
        const float dt = !settings.realClock || frame == 0
                             ? fixedFrameTime
                             : static_cast<float>(std::min(start - previousStart, longestFrameTime));
        previousStart = start;

        if (window) {
            window->pollEvents();
            if (window->isCloseRequested()) director.end();
        }
        if (getStopSignal() != 0) director.end();
        if (director.isEndRequested()) break;
        script.beforeFrame(frame);
        float tilt = window ? window->updateTilt(dt) : 0.0f;
        if (autopilot && !lifecycle.isInBackground()) {
            autopilot->beforeFrame(dt);
            tilt += autopilot->getTilt();
        }
        sendTilt(tilt);
        // On the fixed clock, pictures requested in the background are ready by the next frame, so
        // a run does not depend on how fast this machine decodes them.
        if (!settings.realClock) engine::TextureCache::getInstance().waitForAsyncLoads();
        director.runFrame(dt);
        ++framesRun;
        if (!script.afterFrame()) {
            error = script.getError();
            return false;
        }
        if (director.isEndRequested()) break;

        if (settings.realClock) {
            const double wait = director.getAnimationInterval() - (secondsNow() - start);
            if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    return true;
}

// Like a phone's sensor, the accelerometer reports every frame while the game listens to it; the
// keyboard's and the autopilot's tilt add to what the script holds.
void RunLoop::sendTilt(float addedTilt) const
{
    const engine::View* const view = engine::Director::getInstance().getView();
    if (view == nullptr || !view->isAccelerometerEnabled() || lifecycle.isInBackground()) return;
    engine::input::acceleration(static_cast<double>(script.getTilt()) + addedTilt, 0.0, -1.0);
}

} // namespace desktop
