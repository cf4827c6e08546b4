#include "host/android/PhoneInput.h"

#include "host/common/TouchMapping.h"

#include "engine/events/InputFeed.h"
#include "engine/platform/Director.h"

#include <utility>

namespace android {

namespace {

SDL_Sensor* openAccelerometer()
{
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) return SDL_SensorOpen(i);
    }
    return nullptr;
}

// The lowest touch id no finger holds.
template <typename Touches>
int freeTouchId(const Touches& touches)
{
    for (int id = 0;; ++id) {
        bool taken = false;
        for (const auto& [finger, touch] : touches) taken = taken || touch.id == id;
        if (!taken) return id;
    }
}

} // namespace

PhoneInput::PhoneInput(host::Lifecycle& appLifecycle, std::function<void()> frameHook)
    : lifecycle(appLifecycle),
      beforeEachFrame(std::move(frameHook)),
      sensorsStarted(SDL_InitSubSystem(SDL_INIT_SENSOR) == 0),
      accelerometer(sensorsStarted ? openAccelerometer() : nullptr)
{
}

PhoneInput::~PhoneInput()
{
    if (accelerometer) SDL_SensorClose(accelerometer);
    if (sensorsStarted) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

float PhoneInput::toTilt(float metresPerSecondSquaredX)
{
    return -metresPerSecondSquaredX / SDL_STANDARD_GRAVITY;
}

void PhoneInput::beforeFrame(long long, float)
{
    if (beforeEachFrame) beforeEachFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle(event);
}

void PhoneInput::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(event.tfinger, event.type);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_AC_BACK) handleBackKey(event.key, event.type == SDL_KEYDOWN);
        break;
    case SDL_SENSORUPDATE:
        // The accelerometer is the only sensor opened.
        tilt = toTilt(event.sensor.data[0]);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        enterBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        if (sensorsStarted && accelerometer == nullptr) accelerometer = openAccelerometer();
        lifecycle.enterForeground();
        break;
    case SDL_APP_TERMINATING:
    case SDL_QUIT:
        endRequested = true;
        break;
    default:
        break;
    }
}

void PhoneInput::handleFinger(const SDL_TouchFingerEvent& finger, Uint32 type)
{
    const engine::Vec2 point = toDesignPoint(finger.x, finger.y);
    const auto held = touches.find(finger.fingerId);
    if (type == SDL_FINGERDOWN) {
        if (held != touches.end()) return;
        const int id = freeTouchId(touches);
        touches[finger.fingerId] = {id, point};
        engine::input::touchBegan(id, point);
        return;
    }
    // A finger that went down before the game listened, or in the background, is not ours.
    if (held == touches.end()) return;
    if (type == SDL_FINGERMOTION) {
        held->second.at = point;
        engine::input::touchMoved(held->second.id, point);
        return;
    }
    const int id = held->second.id;
    touches.erase(held);
    engine::input::touchEnded(id, point);
}

void PhoneInput::handleBackKey(const SDL_KeyboardEvent& key, bool pressed)
{
    // A held key repeats; the back key is one press and one release.
    if (key.repeat != 0) return;
    if (pressed && !backHeld) engine::input::keyPressed(engine::KeyCode::BACK);
    if (!pressed && backHeld) engine::input::keyReleased(engine::KeyCode::BACK);
    backHeld = pressed;
}

void PhoneInput::enterBackground()
{
    // Fingers and the key lifted while the game is away would never be reported.
    for (const auto& [finger, touch] : touches) engine::input::touchCancelled(touch.id, touch.at);
    touches.clear();
    if (backHeld) {
        backHeld = false;
        engine::input::keyReleased(engine::KeyCode::BACK);
    }
    tilt = 0.0f;
    // The sensor rests while nobody plays.
    if (accelerometer) SDL_SensorClose(accelerometer);
    accelerometer = nullptr;
    lifecycle.enterBackground();
}

// SDL gives finger positions as shares of the window, which fills the screen at the frame's own
// size: (0, 0) top left. In frame pixels, the window is the frame, with no bars.
engine::Vec2 PhoneInput::toDesignPoint(float x, float y) const
{
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size frame = director.getFrameSize();
    return host::windowToDesignPoint({x * frame.width, y * frame.height}, frame, frame, director.getFrameScale());
}

} // namespace android
