/*
 * Turns SDL's events into the engine's touches and keys, the keyboard's tilt and the application's
 * lifecycle. pollEvents drains the queue through handle, which passes keys and focus changes on to
 * their own methods and deals with the mouse itself. The held flags remember what is down, so that
 * touches and the back key are reported in pairs and a loss of focus can end them. Key events
 * merely tell the tilt which sides are held; it moves when updateTilt is called.
 */
#include "host/desktop/WindowInput.h"

#include "host/common/TouchMapping.h"

#include "engine/events/InputFeed.h"
#include "engine/platform/Director.h"

#include <SDL.h>

namespace desktop {

namespace {

constexpr int mouseFinger = 0;

// The keys that press the buttons of the screen: Return and Space its main button, P the pause.
engine::KeyCode buttonKey(SDL_Keycode key)
{
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return engine::KeyCode::ENTER;
    case SDLK_SPACE:
        return engine::KeyCode::SPACE;
    case SDLK_p:
        return engine::KeyCode::P;
    default:
        return engine::KeyCode::NONE;
    }
}

bool isFullscreenToggle(const SDL_Keysym& key)
{
    // Return needs Alt here, as alone it is a button key.
    return key.sym == SDLK_F11 || ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0);
}

} // namespace

WindowInput::WindowInput(SDL_Window* sdlWindow, host::Lifecycle& appLifecycle) : window(sdlWindow), lifecycle(appLifecycle) {}

void WindowInput::pollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle(event);
}

void WindowInput::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        // Stays set from here on; isCloseRequested reports it and nothing here closes the window.
        closeRequested = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) handleFocus(false);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) handleFocus(true);
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested = true;
        break;
    case SDL_KEYDOWN:
        handleKey(event, true);
        break;
    case SDL_KEYUP:
        handleKey(event, false);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // A second press while the button counts as down would begin finger 0 twice.
        if (event.button.button == SDL_BUTTON_LEFT && !mouseDown) {
            mouseDown = true;
            engine::input::touchBegan(mouseFinger, toDesignPoint(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (mouseDown) engine::input::touchMoved(mouseFinger, toDesignPoint(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        // A release whose press was already cancelled by a loss of focus is dropped.
        if (event.button.button == SDL_BUTTON_LEFT && mouseDown) {
            mouseDown = false;
            engine::input::touchEnded(mouseFinger, toDesignPoint(event.button.x, event.button.y));
        }
        break;
    default:
        break;
    }
}

void WindowInput::handleKey(const SDL_Event& event, bool pressed)
{
    // Comes before the button keys, or Alt+Return would also press the main button. Repeats are
    // ignored, so a held key toggles once.
    if (isFullscreenToggle(event.key.keysym)) {
        if (pressed && event.key.repeat == 0) fullscreen.toggle(window);
        return;
    }
    const engine::KeyCode button = buttonKey(event.key.keysym.sym);
    if (button != engine::KeyCode::NONE) {
        // A held key presses its button once.
        if (event.key.repeat != 0) return;
        if (pressed) engine::input::keyPressed(button);
        if (!pressed) engine::input::keyReleased(button);
        return;
    }
    switch (event.key.keysym.sym) {
    case SDLK_LEFT:
        leftArrowHeld = pressed;
        break;
    case SDLK_a:
        aHeld = pressed;
        break;
    case SDLK_RIGHT:
        rightArrowHeld = pressed;
        break;
    case SDLK_d:
        dHeld = pressed;
        break;
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
        // Held keys repeat; the back key is one press and one release.
        if (pressed && !backHeld) engine::input::keyPressed(engine::KeyCode::BACK);
        // Escape and Backspace share backHeld: with both down, the first release sends BACK up and
        // the second finds nothing to release.
        if (!pressed && backHeld) engine::input::keyReleased(engine::KeyCode::BACK);
        backHeld = pressed;
        break;
    default:
        break;
    }
    // Two keys serve a side, so letting go of A while the left arrow is down keeps the left tilt.
    tilt.setLeftHeld(leftArrowHeld || aHeld);
    tilt.setRightHeld(rightArrowHeld || dHeld);
}

void WindowInput::handleFocus(bool focused)
{
    if (focused) {
        lifecycle.enterForeground();
        return;
    }
    // Keys and the button let go while the window had no focus would never be reported.
    releaseEverything();
    // The releases above go out before the application is told it is in the background.
    lifecycle.enterBackground();
}

void WindowInput::releaseEverything()
{
    if (mouseDown) {
        mouseDown = false;
        int x = 0;
        int y = 0;
        // The cancel needs a point and a focus event carries none, so SDL is asked where the mouse
        // is.
        SDL_GetMouseState(&x, &y);
        engine::input::touchCancelled(mouseFinger, toDesignPoint(x, y));
    }
    if (backHeld) {
        backHeld = false;
        engine::input::keyReleased(engine::KeyCode::BACK);
    }
    leftArrowHeld = aHeld = rightArrowHeld = dHeld = false;
    tilt.setLeftHeld(false);
    tilt.setRightHeld(false);
}

engine::Vec2 WindowInput::toDesignPoint(int x, int y) const
{
    // Read for each point, as resizing or fullscreen may have changed the window since the last
    // one.
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const engine::Director& director = engine::Director::getInstance();
    return host::windowToDesignPoint({static_cast<float>(x), static_cast<float>(y)},
                               {static_cast<float>(width), static_cast<float>(height)}, director.getFrameSize(),
                               director.getFrameScale());
}

} // namespace desktop
