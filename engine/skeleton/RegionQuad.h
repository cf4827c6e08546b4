#pragma once

#include "engine/core/Vec2.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonAttachment.h"

namespace engine {

// The four corners of a region attachment's picture on its bone, in the order bottom left,
// bottom right, top left, top right: positions in the bone's coordinates (only the kept part of a
// trimmed picture) and texture coordinates on the atlas page (0..1, v down).
struct RegionQuad {
    Vec2 positions[4];
    Vec2 texCoords[4];
};

RegionQuad makeRegionQuad(const SkeletonAttachment& attachment, const AtlasRegion& region, int pageWidth,
                          int pageHeight);

} // namespace engine
