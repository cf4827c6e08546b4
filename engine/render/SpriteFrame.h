#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

// A picture inside a texture: a rectangle of a sprite sheet, possibly stored turned by a quarter
// turn, trimmed of transparent borders (the offset places the kept rectangle inside the original
// picture, from centre to centre, y up). Sizes are kept in pixels and in points.
class SpriteFrame : public Ref {
public:
    // `rect` is the picture's place in the texture in its file's pixels (origin top left, as sheets
    // store it), with the picture's own width and height (a rotated picture covers height x width
    // pixels of the texture). Null without a texture or when the rectangle leaves the texture.
    static SpriteFrame* create(Texture* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
                               const Size& originalSizeInPixels);
    // The whole texture.
    static SpriteFrame* createWithTexture(Texture* texture);
    // A rectangle of the texture in points, untrimmed and not rotated.
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rectInPoints);

    Texture* getTexture() const { return texture.get(); }
    const Rect& getRectInPixels() const { return rectInPixels; }
    // The kept rectangle's size in points (as the picture shows, whatever its rotation).
    Size getRectSize() const { return rectSize; }
    bool isRotated() const { return rotated; }
    // From the original picture's centre to the kept rectangle's centre, in points, y up.
    const Vec2& getOffset() const { return offset; }
    // The untrimmed picture's size in points.
    const Size& getOriginalSize() const { return originalSize; }
    // The kept rectangle's bottom-left corner inside the original picture, in points.
    Vec2 getRectOriginInOriginal() const;

    // The texture coordinate of a point of the kept rectangle, given in points from its bottom
    // left corner (y up) as the picture shows.
    Vec2 texCoordAt(const Vec2& pointInRect) const;

private:
    SpriteFrame() = default;

    RefPtr<Texture> texture;
    Rect rectInPixels;
    Size rectSize;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    float pixelsPerPoint = 1.0f;
};

} // namespace engine
