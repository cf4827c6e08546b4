#include "engine/skeleton/RegionQuad.h"

#include "engine/skeleton/SkeletonPose.h"

namespace engine {

RegionQuad makeRegionQuad(const SkeletonAttachment& attachment, const AtlasRegion& region, int pageWidth,
                          int pageHeight)
{
    // The untrimmed picture fills width x height around the attachment's centre; the kept part
    // sits in it at the region's offset.
    const float unitX = attachment.width / static_cast<float>(region.originalWidth);
    const float unitY = attachment.height / static_cast<float>(region.originalHeight);
    const float left = -0.5f * attachment.width + static_cast<float>(region.offsetX) * unitX;
    const float bottom = -0.5f * attachment.height + static_cast<float>(region.offsetY) * unitY;
    const float right = left + static_cast<float>(region.width) * unitX;
    const float top = bottom + static_cast<float>(region.height) * unitY;

    RegionQuad quad;
    const AffineTransform place = attachmentTransform(attachment);
    const Vec2 corners[4] = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
    // The same corners in the region's own picture, in pixels from its top left.
    const float w = static_cast<float>(region.width);
    const float h = static_cast<float>(region.height);
    const Vec2 picture[4] = {{0.0f, h}, {w, h}, {0.0f, 0.0f}, {w, 0.0f}};
    for (int i = 0; i < 4; ++i) {
        quad.positions[i] = place.apply(corners[i]);
        // A rotated region is stored turned 90 degrees clockwise: picture (u, v) sits at (h - v, u).
        const Vec2 onPage = region.rotated ? Vec2{h - picture[i].y, picture[i].x} : picture[i];
        quad.texCoords[i] = {(static_cast<float>(region.x) + onPage.x) / static_cast<float>(pageWidth),
                             (static_cast<float>(region.y) + onPage.y) / static_cast<float>(pageHeight)};
    }
    return quad;
}

} // namespace engine
