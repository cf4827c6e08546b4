#pragma once

#include "engine/core/Rect.h"
#include "engine/render/Vertex.h"

#include <cstddef>
#include <vector>

namespace engine {

// The pixels of the frame rectangle that the triangles cover (their area inside it), counting a
// pixel once per triangle over it. `scratch` holds the cut of triangles that reach past the frame.
// Indices must be in range.
double coveredArea(const Rect& frame, const Vertex* vertices, const int* indices, std::size_t indexCount,
                   std::vector<Vertex>& scratchVertices, std::vector<int>& scratchIndices);

} // namespace engine
