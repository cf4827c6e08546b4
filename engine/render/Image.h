#pragma once

#include "engine/core/Color.h"
#include "engine/render/PixelAllocator.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// Decoded pixels in memory: 8-bit RGBA, rows from the top, no padding.
struct Image {
    int width = 0;
    int height = 0;
    PixelBytes rgba;
    // The share of its folder's resolution the picture is stored at: 1 for most, less for a soft
    // picture kept at fewer pixels (a PNG says so in its "Resolution" text). It draws at the same
    // size in points either way.
    float resolution = 1.0f;
    // A picture stored at fewer pixels than its file has (reduceImage): the file's size, the grid
    // in which its sheet's rectangles and its atlas's regions are counted. Zero for a picture
    // stored as its file has it.
    int fileWidth = 0;
    int fileHeight = 0;

    // A PNG file. Nothing for a missing, broken or empty file, a file of another format, or a
    // picture wider or taller than 16384 pixels or of more than 4096 x 4096 pixels; the size is
    // checked from the file's header, before anything is allocated for the pixels. Safe from any
    // thread.
    static std::optional<Image> decodeFile(const std::string& path);

    bool isValid() const
    {
        return width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    }
    // The size in its file's pixels: the stored size unless the picture was reduced.
    int getFileWidth() const { return fileWidth > 0 ? fileWidth : width; }
    int getFileHeight() const { return fileHeight > 0 ? fileHeight : height; }
    // The pixel in column x, row y counted from the top; transparent black outside the image.
    Color4B getPixel(int x, int y) const;
    bool savePng(const std::string& path) const;
};

} // namespace engine
