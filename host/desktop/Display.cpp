/*
 * Opens what the frames are drawn to. SDL's video is started first, then the surface attributes
 * are requested, and last the window or offscreen renderer is created, with a second try on
 * default attributes. The display records what was started, so its destructor can also clean up
 * after a failed opening.
 */
#include "host/desktop/Display.h"

#include "host/common/SurfaceAttributes.h"
#include "host/desktop/WindowFit.h"

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace desktop {

namespace {

// Without a display SDL falls back to drivers that show nothing; a window there would play unseen
// for ever. They serve a window only when asked for by name.
bool isVisibleDriver()
{
    const char* const driver = SDL_GetCurrentVideoDriver();
    const char* const requested = SDL_getenv("SDL_VIDEODRIVER");
    if (driver == nullptr) return false;
    const bool invisible = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    // With driver "dummy" this is false when SDL_VIDEODRIVER is unset and true when it says
    // "dummy"; a driver such as "x11" always passes.
    return !invisible || (requested != nullptr && std::strcmp(requested, driver) == 0);
}

// The frame fitted into the usable area of the first screen.
engine::WindowPlacement placeWindow(int frameWidth, int frameHeight)
{
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        // Without usable bounds the window keeps the frame's full size and SDL centres it.
        return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, frameWidth, frameHeight};
    }
    return fitWindow(frameWidth, frameHeight, {usable.x, usable.y, usable.w, usable.h});
}

bool create(Display::Kind kind, const std::string& title, int width, int height, Display& display)
{
    if (kind == Display::Kind::WINDOW) {
        std::unique_ptr<engine::WindowRenderer> window =
            engine::WindowRenderer::create(title, width, height, placeWindow(width, height));
        if (!window) return false;
        // Fetched before the move, which leaves the local pointer empty.
        display.window = window->getWindow();
        display.renderer = std::move(window);
    } else {
        display.renderer = engine::OffscreenRenderer::create(width, height);
    }
    return display.renderer != nullptr;
}

} // namespace

Display::~Display()
{
    // Members are destroyed only after this body, so the renderer is released by hand while SDL's
    // video is still up.
    renderer.reset();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool openDisplay(Display::Kind kind, const std::string& title, int widthInPixels, int heightInPixels,
                 const engine::GLContextAttributes& attributes, Display& display)
{
    if (kind == Display::Kind::NONE) return true;
    // Surface attributes need SDL's video up; headless, that is its offscreen driver.
    if (kind == Display::Kind::OFFSCREEN && SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        // SDL reads the hint when video starts, so it must be set before that; video already
        // running keeps its driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "skyplink: no video: %s\n", SDL_GetError());
        return false;
    }
    // Set at once, so that the failing returns below still give the video back.
    display.videoStarted = true;
    if (kind == Display::Kind::WINDOW && !isVisibleDriver()) {
        std::fprintf(stderr, "skyplink: no display to open a window on (DISPLAY and WAYLAND_DISPLAY name none); "
                             "run with --headless to play without one\n");
        return false;
    }
    host::requestSurfaceAttributes(attributes);
    if (create(kind, title, widthInPixels, heightInPixels, display)) return true;
    std::fprintf(stderr, "skyplink: trying again with the device's own surface attributes\n");
    // SDL keeps requested attributes for the next context, so the second try would fail the same
    // way without this.
    SDL_GL_ResetAttributes();
    return create(kind, title, widthInPixels, heightInPixels, display);
}

} // namespace desktop
