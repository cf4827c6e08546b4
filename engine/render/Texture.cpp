/*
 * Turns a decoded picture into an autoreleased texture and works out its size in points. The
 * pixels wait in `pending` unless a renderer is active at creation to take them, and the
 * destructor tells the device that holds them to let go.
 */
#include "engine/render/Texture.h"

#include "engine/platform/Director.h"
#include "engine/render/GlRenderer.h"

#include <new>
#include <utility>

namespace engine {

Texture* Texture::createWithImage(Image image)
{
    if (!image.isValid()) return nullptr;
    auto* texture = new (std::nothrow) Texture(std::move(image));
    if (texture == nullptr) return nullptr;
    if (GlRenderer* const active = GlRenderer::getActive()) active->upload(*texture);
    texture->autorelease();
    return texture;
}

// Members initialise in the order they are declared, so the sizes are read before `pending` moves
// the image away.
Texture::Texture(Image image)
    : pixelsWide(image.width),
      pixelsHigh(image.height),
      filePixels{static_cast<float>(image.getFileWidth()), static_cast<float>(image.getFileHeight())},
      resolution(image.resolution),
      pending(std::move(image))
{
}

Texture::~Texture()
{
    if (device) device->discard(*this);
}

float Texture::getPixelsPerPoint() const
{
    const float factor = Director::getInstance().getContentScaleFactor();
    return (factor > 0.0f ? factor : 1.0f) * resolution;
}

Size Texture::getContentSize() const
{
    return getContentSizeInPixels() / getPixelsPerPoint();
}

} // namespace engine
