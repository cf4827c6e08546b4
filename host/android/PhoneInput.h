#pragma once

#include "host/common/FrameInput.h"
#include "host/common/Lifecycle.h"

#include "engine/core/Vec2.h"

#include <SDL.h>

#include <functional>
#include <map>

namespace android {

// A player's input on the phone, from SDL's events: every finger is a touch (the first finger
// down is touch 0, the next free number for each further one), the system's back key is the back
// key, the accelerometer tilts, and the system's lifecycle sends the application to the background
// and back or ends the game.
class PhoneInput : public host::FrameInput {
public:
    // Opens the device's accelerometer; without one the phone lies level. `beforeEachFrame`, when
    // given, runs before each frame's events are handled.
    PhoneInput(host::Lifecycle& lifecycle, std::function<void()> beforeEachFrame);
    ~PhoneInput() override;

    void beforeFrame(long long frame, float dt) override;
    float getTilt() const override { return tilt; }
    bool isEndRequested() const override { return endRequested; }

    // The accelerometer's x in m/s², as the system reports the force that holds the device up
    // (negative while the right edge is lower), as the game's tilt: in gravities, positive while
    // the right edge is lower.
    static float toTilt(float metresPerSecondSquaredX);

private:
    void handle(const SDL_Event& event);
    void handleFinger(const SDL_TouchFingerEvent& finger, Uint32 type);
    void handleBackKey(const SDL_KeyboardEvent& key, bool pressed);
    void enterBackground();
    engine::Vec2 toDesignPoint(float x, float y) const;

    host::Lifecycle& lifecycle;
    std::function<void()> beforeEachFrame;
    bool sensorsStarted;
    // Closed while the app is in the background.
    SDL_Sensor* accelerometer;
    struct Touch {
        int id;
        engine::Vec2 at;
    };

    // The fingers down, by SDL's finger id.
    std::map<SDL_FingerID, Touch> touches;
    float tilt = 0.0f;
    bool backHeld = false;
    bool endRequested = false;
};

} // namespace android
