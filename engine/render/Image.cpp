#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {
namespace {

// Larger pictures than any drawing device takes are refused rather than decoded.
constexpr int MAX_SIDE = 16384;

} // namespace

std::optional<Image> Image::decodeFile(const std::string& path)
{
    if (path.empty()) return std::nullopt;
    SDL_Surface* const loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return std::nullopt;
    if (loaded->w > MAX_SIDE || loaded->h > MAX_SIDE) {
        SDL_FreeSurface(loaded);
        return std::nullopt;
    }
    SDL_Surface* const converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) return std::nullopt;

    Image image;
    image.width = converted->w;
    image.height = converted->h;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4u;
    image.rgba.resize(rowBytes * static_cast<std::size_t>(image.height));
    SDL_LockSurface(converted);
    const auto* source = static_cast<const std::uint8_t*>(converted->pixels);
    for (int row = 0; row < image.height; ++row) {
        std::memcpy(image.rgba.data() + rowBytes * static_cast<std::size_t>(row),
                    source + static_cast<std::ptrdiff_t>(converted->pitch) * row, rowBytes);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    if (!image.isValid()) return std::nullopt;
    return image;
}

Color4B Image::getPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

bool Image::savePng(const std::string& path) const
{
    if (!isValid() || path.empty()) return false;
    // The surface only borrows the pixels; IMG_SavePNG does not write to them.
    SDL_Surface* const surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace engine
