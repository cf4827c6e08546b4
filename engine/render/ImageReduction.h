#pragma once

#include "engine/render/Image.h"

namespace engine {

// The picture at `width` x `height` pixels, no more than it has, by an area (box) filter: each new
// pixel stands for the same share of the picture as before, and is the average of the pixels
// under it, each weighted by how much of it lies under. Colours are averaged by their opacity, so
// that transparent pixels around a shape neither darken nor tint its edge; a stretch of fully
// transparent pixels keeps its plain average colour. The result keeps the picture's resolution and
// remembers its file's size, so it covers the same points and its sheet's rectangles still apply.
// An invalid picture or size gives an empty image.
Image reduceImage(const Image& image, int width, int height);

// The picture stored at no more than `share` of its folder's resolution: reduced to the fewest
// whole pixels that keep that density, or as it is when it is stored at no more already.
Image reduceToResolution(Image image, float share);

} // namespace engine
