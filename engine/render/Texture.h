#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/render/Image.h"

#include <string>

struct SDL_Texture;

namespace engine {

class GlRenderer;

// A picture the renderer can draw. Its pixels go to the drawing device on the main thread: at
// creation when a device exists, otherwise the first time a device draws it. Its size in points
// is its size in pixels divided by the director's content scale factor, and by the picture's
// resolution when it is stored at fewer pixels than its folder's.
class Texture : public Ref {
public:
    // Null for an invalid image.
    static Texture* createWithImage(Image image);
    // Decodes the file at a full path; null when it is missing or broken.
    static Texture* createWithImageFile(const std::string& fullPath);
    ~Texture() override;

    int getPixelsWide() const { return pixelsWide; }
    int getPixelsHigh() const { return pixelsHigh; }
    Size getContentSizeInPixels() const { return {static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)}; }
    Size getContentSize() const;
    // Pixels of this texture per point.
    float getPixelsPerPoint() const;

private:
    friend class GlRenderer;

    explicit Texture(Image image);

    int pixelsWide = 0;
    int pixelsHigh = 0;
    float resolution = 1.0f;
    // Kept until a device holds the pixels.
    Image pending;
    SDL_Texture* deviceTexture = nullptr;
    GlRenderer* device = nullptr;
};

} // namespace engine
