#include "host/desktop/Display.h"

#include "host/common/SurfaceAttributes.h"

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include <cstdio>

namespace desktop {

namespace {

bool create(Display::Kind kind, const std::string& title, int width, int height, Display& display)
{
    if (kind == Display::Kind::WINDOW) {
        std::unique_ptr<engine::WindowRenderer> window = engine::WindowRenderer::create(title, width, height);
        if (!window) return false;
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
    renderer.reset();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool openDisplay(Display::Kind kind, const std::string& title, int widthInPixels, int heightInPixels,
                 const engine::GLContextAttributes& attributes, Display& display)
{
    if (kind == Display::Kind::NONE) return true;
    // Surface attributes need SDL's video up; headless, that is its offscreen driver.
    if (kind == Display::Kind::OFFSCREEN && SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "skyplink: no video: %s\n", SDL_GetError());
        return false;
    }
    display.videoStarted = true;
    host::requestSurfaceAttributes(attributes);
    if (create(kind, title, widthInPixels, heightInPixels, display)) return true;
    std::fprintf(stderr, "skyplink: trying again with the device's own surface attributes\n");
    SDL_GL_ResetAttributes();
    return create(kind, title, widthInPixels, heightInPixels, display);
}

} // namespace desktop
