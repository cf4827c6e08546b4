#pragma once

#include "engine/core/Rect.h"
#include "engine/render/Vertex.h"

#include <cstddef>
#include <vector>

namespace engine {

// Cuts triangles to an axis-aligned rectangle (frame pixels) and appends what is left to `outVertices`
// and `outIndices` (indices into outVertices). Corners made by the cut take the colour and texture
// coordinate interpolated along the cut edge. Indices must be in range.
void clipTriangles(const Rect& clip, const Vertex* vertices, const int* indices, std::size_t indexCount,
                   std::vector<Vertex>& outVertices, std::vector<int>& outIndices);

} // namespace engine
