#include "engine/render/OffscreenRenderer.h"

#include <SDL.h>

#include <new>

namespace engine {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(int widthInPixels, int heightInPixels)
{
    // The driver is chosen when video starts; a program that already has a display keeps it and
    // draws into a hidden window there.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    std::unique_ptr<OffscreenRenderer> renderer(new (std::nothrow) OffscreenRenderer());
    if (renderer == nullptr || !renderer->open("Skyplink", widthInPixels, heightInPixels, nullptr)) return nullptr;
    return renderer;
}

} // namespace engine
