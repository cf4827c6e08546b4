#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/render/Image.h"

struct SDL_Texture;

namespace engine {

class GlRenderer;

// A picture the renderer can draw. Its pixels go to the drawing device on the main thread: at
// creation when a device exists, otherwise the first time a device draws it. Its size in points
// is its size in its file's pixels divided by the director's content scale factor, and by the
// picture's resolution when its file has fewer pixels than its folder's. A picture stored at fewer
// pixels than its file (reduceImage) keeps that size and the file's pixel grid.
class Texture : public Ref {
public:
    // Null for an invalid image.
    static Texture* createWithImage(Image image);
    ~Texture() override;

    // The pixels stored, as the drawing device holds them.
    int getPixelsWide() const { return pixelsWide; }
    int getPixelsHigh() const { return pixelsHigh; }
    // The size in its file's pixels: the grid in which sprite-sheet rectangles on it are given.
    Size getContentSizeInPixels() const { return filePixels; }
    Size getContentSize() const;
    // Pixels of its file per point.
    float getPixelsPerPoint() const;

private:
    friend class GlRenderer;

    explicit Texture(Image image);

    int pixelsWide = 0;
    int pixelsHigh = 0;
    Size filePixels;
    float resolution = 1.0f;
    // Kept until a device holds the pixels.
    Image pending;
    SDL_Texture* deviceTexture = nullptr;
    GlRenderer* device = nullptr;
};

} // namespace engine
