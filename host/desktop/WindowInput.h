#pragma once

#include "host/desktop/Fullscreen.h"
#include "host/desktop/KeyboardTilt.h"
#include "host/common/Lifecycle.h"

#include "engine/core/Vec2.h"

union SDL_Event;
struct SDL_Window;

namespace desktop {

// A player's input in the window: the mouse is finger 0, left and right (or A and D) tilt, Escape
// and Backspace are the back key, Return and Space press the screen's main button and P its pause
// button, F11 or Alt+Return switches between the window and fullscreen, losing and regaining
// focus send the application to the background and back, and closing the window ends the game.
class WindowInput {
public:
    WindowInput(SDL_Window* window, host::Lifecycle& lifecycle);

    // Handles everything that happened since the last call.
    void pollEvents();
    bool isCloseRequested() const { return closeRequested; }

    // The keyboard's tilt, moved on by dt seconds.
    float updateTilt(float dt) { return tilt.update(dt); }

private:
    void handle(const SDL_Event& event);
    void handleKey(const SDL_Event& event, bool pressed);
    void handleFocus(bool focused);
    void releaseEverything();
    engine::Vec2 toDesignPoint(int x, int y) const;

    SDL_Window* window;
    host::Lifecycle& lifecycle;
    KeyboardTilt tilt;
    Fullscreen fullscreen;
    bool leftArrowHeld = false;
    bool aHeld = false;
    bool rightArrowHeld = false;
    bool dHeld = false;
    bool backHeld = false;
    bool mouseDown = false;
    bool closeRequested = false;
};

} // namespace desktop
