#pragma once

#include "engine/core/Color.h"

#include <string>
#include <vector>

namespace engine {

enum class SkeletonAttachmentType { Region, BoundingBox };

// What a slot shows: a picture cut from the atlas, or an invisible polygon the game reads.
// All lengths are in skeleton units, already multiplied by the skeleton's scale.
struct SkeletonAttachment {
    SkeletonAttachmentType type = SkeletonAttachmentType::Region;
    std::string name;

    // Region: the atlas region, and the untrimmed picture's box centred at (x, y) of the bone.
    std::string region;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float width = 0.0f;
    float height = 0.0f;
    Color4B color;

    // Bounding box: x0, y0, x1, y1, ... in the bone's coordinates.
    std::vector<float> vertices;
};

} // namespace engine
