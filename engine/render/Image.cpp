#include "engine/render/Image.h"

#include "engine/platform/AssetStream.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <charconv>
#include <csetjmp>
#include <cstring>

namespace engine {
namespace {

// Larger pictures than any drawing device takes are refused rather than decoded, and so is any
// picture of more pixels than four times the largest the game ships (64 MB of RGBA): a file of a
// few bytes may claim any size.
constexpr int MAX_SIDE = 16384;
constexpr png_uint_32 MOST_PIXELS = 4096u * 4096u;
// No text or other side chunk the game reads comes near this; a file with a chunk claiming more,
// or with more side chunks than this, is refused before anything is allocated for it.
constexpr png_alloc_size_t MOST_CHUNK_BYTES = 1024u * 1024u;
constexpr png_uint_32 MOST_SIDE_CHUNKS = 256;
constexpr std::size_t PNG_SIGNATURE_BYTES = 8;
// Pictures stored at less than this share of their folder's resolution are not ours.
constexpr float LEAST_RESOLUTION = 1.0f / 16.0f;
const char* const RESOLUTION_KEY = "Resolution";

// libpng reports through these; a broken file ends the read without a word on stderr.
[[noreturn]] void failRead(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// libpng reads through the asset's stream; a short read is a broken file.
void readFromStream(png_structp png, png_bytep data, std::size_t length)
{
    auto* const stream = static_cast<SDL_RWops*>(png_get_io_ptr(png));
    if (SDL_RWread(stream, data, 1, length) != length) png_error(png, "file ends early");
}

// Every kind of PNG as 8-bit RGBA, the way SDL_image reads it (no gamma correction).
void requestRgba(png_structp png, png_infop info)
{
    const png_byte colorType = png_get_color_type(png, info);
    png_set_strip_16(png);
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) png_set_tRNS_to_alpha(png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && png_get_valid(png, info, PNG_INFO_tRNS) == 0) {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
}

// The share of the folder's resolution the file says it is stored at; 1 when it says nothing
// readable.
float storedResolution(png_structp png, png_infop info)
{
    png_textp texts = nullptr;
    const int count = png_get_text(png, info, &texts, nullptr);
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(texts[i].key, RESOLUTION_KEY) != 0 || texts[i].text == nullptr) continue;
        const char* const text = texts[i].text;
        const char* const end = text + std::strlen(text);
        float value = 0.0f;
        const std::from_chars_result read = std::from_chars(text, end, value);
        if (read.ec == std::errc{} && read.ptr == end && value >= LEAST_RESOLUTION && value <= 1.0f) return value;
    }
    return 1.0f;
}

// Decodes straight into the image's pixels, with no copy in between. Only plain data lives in
// this frame, since a read error leaves it by longjmp.
bool readPng(SDL_RWops* stream, Image& image)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failRead, ignoreWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        return false;
    }
    png_set_user_limits(png, MAX_SIDE, MAX_SIDE);
    png_set_chunk_malloc_max(png, MOST_CHUNK_BYTES);
    png_set_chunk_cache_max(png, MOST_SIDE_CHUNKS);
    // libpng only warns of a chunk over the limit, then allocates it anyway: a fault it calls
    // benign must end the read.
    png_set_benign_errors(png, 0);
    png_set_read_fn(png, stream, readFromStream);
    png_set_sig_bytes(png, static_cast<int>(PNG_SIGNATURE_BYTES));
    png_read_info(png, info);
    image.resolution = storedResolution(png, info);
    requestRgba(png, info);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (height != 0 && width > MOST_PIXELS / height) png_error(png, "too many pixels");
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4u;
    if (png_get_rowbytes(png, info) != rowBytes) png_error(png, "unexpected row size");
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgba.resize(rowBytes * height);
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 row = 0; row < height; ++row) {
            png_read_row(png, image.rgba.data() + rowBytes * row, nullptr);
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

std::optional<Image> decodePng(SDL_RWops* stream)
{
    Image image;
    if (!readPng(stream, image) || !image.isValid()) return std::nullopt;
    return image;
}

} // namespace

std::optional<Image> Image::decodeFile(const std::string& path)
{
    SDL_RWops* const stream = openAssetStream(path);
    if (stream == nullptr) return std::nullopt;
    png_byte signature[PNG_SIGNATURE_BYTES] = {};
    const bool isPng = SDL_RWread(stream, signature, 1, PNG_SIGNATURE_BYTES) == PNG_SIGNATURE_BYTES &&
                       png_sig_cmp(signature, 0, PNG_SIGNATURE_BYTES) == 0;
    // Only PNG: the game ships no other format, and other decoders learn a picture's size only
    // once they have decoded all of it.
    std::optional<Image> image = isPng ? decodePng(stream) : std::nullopt;
    SDL_RWclose(stream);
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
