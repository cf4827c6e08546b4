#include "host/common/RunLoop.h"

#include "engine/events/InputFeed.h"
#include "engine/platform/Director.h"
#include "engine/platform/View.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>

namespace host {

namespace {

constexpr float fixedFrameTime = 1.0f / 60.0f;
// A frame that took longer (a stall, a dragged window, a phone woken up) counts as this long, so
// nothing jumps.
constexpr double longestFrameTime = 0.1;

double secondsNow()
{
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace

RunLoop::RunLoop(FrameInput& frameInput, const Lifecycle& appLifecycle) : input(frameInput), lifecycle(appLifecycle) {}

bool RunLoop::run(const Settings& settings)
{
    engine::Director& director = engine::Director::getInstance();
    const long long first = framesRun;
    double previousStart = secondsNow();
    for (long long frame = first; !settings.frames || frame < first + *settings.frames; ++frame) {
        const double start = secondsNow();
        const float dt = !settings.realClock || frame == first
                             ? fixedFrameTime
                             : static_cast<float>(std::min(start - previousStart, longestFrameTime));
        previousStart = start;

        input.beforeFrame(frame, dt);
        if (input.isEndRequested()) director.end();
        if (director.isEndRequested()) break;
        sendTilt();
        // On the fixed clock, pictures requested in the background are ready by the next frame, so
        // a run does not depend on how fast this machine decodes them.
        if (!settings.realClock) engine::TextureCache::getInstance().waitForAsyncLoads();
        director.runFrame(dt);
        ++framesRun;
        if (!input.afterFrame()) {
            error = input.getError();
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

// Like a phone's sensor, the accelerometer reports every frame while the game listens to it.
void RunLoop::sendTilt() const
{
    const engine::View* const view = engine::Director::getInstance().getView();
    if (view == nullptr || !view->isAccelerometerEnabled() || lifecycle.isInBackground()) return;
    engine::input::acceleration(static_cast<double>(input.getTilt()), 0.0, -1.0);
}

} // namespace host
