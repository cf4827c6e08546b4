/*
 * Decodes the icon file and hands its pixels to SDL through a temporary surface, leaving the
 * window alone when the image or the surface can't be made.
 */
#include "host/desktop/WindowIcon.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"

#include <SDL.h>

#include <optional>

namespace desktop {

void setWindowIcon(SDL_Window* window)
{
    // Not const: SDL wants the pixels writable, though it only copies them.
    std::optional<engine::Image> icon =
        engine::Image::decodeFile(engine::FileUtils::getInstance().getAssetRoot() + "icon.png");
    if (window == nullptr || !icon.has_value() || !icon->isValid()) return;
    // The surface borrows the image's pixels, so icon must stay alive until SDL_FreeSurface; a row
    // is width * 4 bytes.
    SDL_Surface* const surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon->rgba.data(), icon->width, icon->height, 32, icon->width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

} // namespace desktop
