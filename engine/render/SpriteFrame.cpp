/*
 * Cuts pictures out of a texture and maps points of a picture to texture coordinates. Both
 * texture-only and points-based factories turn their input into pixels and go through the
 * five-argument one, which checks the rectangle and derives the sizes in points. The coordinate
 * lookup later relies on that check, on the stored rotation flag and on the pixel factor taken
 * from the texture at creation.
 */
#include "engine/render/SpriteFrame.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
                                 const Size& originalSizeInPixels)
{
    if (texture == nullptr) return nullptr;
    // A turned picture swaps its sides in the texture: one of 30 x 40 covers 40 texels across and
    // 30 down.
    const float coveredWidth = rotated ? rectInPixels.size.height : rectInPixels.size.width;
    const float coveredHeight = rotated ? rectInPixels.size.width : rectInPixels.size.height;
    const Size grid = texture->getContentSizeInPixels();
    // Each comparison with NaN is false, so a rectangle with an unreadable number is refused here
    // as well.
    const bool inside = rectInPixels.size.width > 0.0f && rectInPixels.size.height > 0.0f &&
                        rectInPixels.origin.x >= 0.0f && rectInPixels.origin.y >= 0.0f &&
                        rectInPixels.origin.x + coveredWidth <= grid.width &&
                        rectInPixels.origin.y + coveredHeight <= grid.height;
    if (!inside) return nullptr;

    auto* frame = new (std::nothrow) SpriteFrame();
    if (frame == nullptr) return nullptr;
    frame->pixelsPerPoint = texture->getPixelsPerPoint();
    frame->texture = texture;
    frame->rectInPixels = rectInPixels;
    frame->rectSize = rectInPixels.size / frame->pixelsPerPoint;
    frame->rotated = rotated;
    // Sheets are outside input: unreadable offsets and sizes fall back to an untrimmed picture,
    // and a source size smaller than the kept rectangle would place it outside the picture.
    const auto finiteOr = [](float value, float fallback) { return std::isfinite(value) ? value : fallback; };
    const Vec2 offsetPixels{finiteOr(offsetInPixels.x, 0.0f), finiteOr(offsetInPixels.y, 0.0f)};
    frame->offset = offsetPixels / frame->pixelsPerPoint;
    const Size original{std::max(finiteOr(originalSizeInPixels.width, 0.0f), rectInPixels.size.width),
                        std::max(finiteOr(originalSizeInPixels.height, 0.0f), rectInPixels.size.height)};
    frame->originalSize = original / frame->pixelsPerPoint;
    return autoreleaseIfInitialised(frame, true);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture)
{
    if (texture == nullptr) return nullptr;
    const Size pixels = texture->getContentSizeInPixels();
    return create(texture, Rect{{0.0f, 0.0f}, pixels}, false, {}, pixels);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rectInPoints)
{
    if (texture == nullptr) return nullptr;
    const float factor = texture->getPixelsPerPoint();
    const Rect pixels{rectInPoints.origin * factor, rectInPoints.size * factor};
    return create(texture, pixels, false, {}, pixels.size);
}

Vec2 SpriteFrame::getRectOriginInOriginal() const
{
    // With an original width of 100, a kept width of 60 and an offset of 5, the left edge is (100
    // - 60) / 2 + 5 = 25.
    return {(originalSize.width - rectSize.width) * 0.5f + offset.x,
            (originalSize.height - rectSize.height) * 0.5f + offset.y};
}

Vec2 SpriteFrame::texCoordAt(const Vec2& pointInRect) const
{
    // For a 30 x 40 rectangle at (10, 20) and one pixel per point, the bottom-left point (0, 0)
    // reads texel (10, 60) when upright, since texture y runs down, and (10, 20) when rotated.
    const Vec2 local = pointInRect * pixelsPerPoint;
    const Rect& r = rectInPixels;
    // A rotated picture runs down the texture along its x and right along its y.
    const Vec2 texel = rotated ? Vec2{r.origin.x + local.y, r.origin.y + local.x}
                               : Vec2{r.origin.x + local.x, r.origin.y + r.size.height - local.y};
    // The texture's own grid: a texture stored at fewer pixels covers the same picture.
    const Size grid = texture->getContentSizeInPixels();
    return {texel.x / grid.width, texel.y / grid.height};
}

} // namespace engine
