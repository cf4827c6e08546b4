/*
 * Sums triangle areas within a frame rectangle. Geometry wholly inside is measured directly;
 * otherwise it is clipped into the caller's scratch buffers and the pieces are measured.
 */
#include "engine/render/CoveredArea.h"

#include "engine/render/TriangleClip.h"

#include <cmath>

namespace engine {
namespace {

// Half the cross product of two edges; fabs makes the winding irrelevant. For (0,0), (4,0), (0,3)
// it is 12 * 0.5 = 6.
double triangleArea(const Vec2& a, const Vec2& b, const Vec2& c)
{
    const double cross = static_cast<double>(b.x - a.x) * static_cast<double>(c.y - a.y) -
                         static_cast<double>(c.x - a.x) * static_cast<double>(b.y - a.y);
    return std::fabs(cross) * 0.5;
}

double areaOf(const Vertex* vertices, const int* indices, std::size_t indexCount)
{
    double area = 0.0;
    // One or two indices left over at the end are ignored.
    for (std::size_t t = 0; t + 2 < indexCount; t += 3) {
        area += triangleArea(vertices[indices[t]].position, vertices[indices[t + 1]].position,
                             vertices[indices[t + 2]].position);
    }
    return area;
}

} // namespace

double coveredArea(const Rect& frame, const Vertex* vertices, const int* indices, std::size_t indexCount,
                   std::vector<Vertex>& scratchVertices, std::vector<int>& scratchIndices)
{
    // A rectangle is convex, so triangles with all corners inside need no clipping.
    bool inside = true;
    for (std::size_t i = 0; i < indexCount && inside; ++i) {
        inside = frame.containsPoint(vertices[indices[i]].position);
    }
    if (inside) return areaOf(vertices, indices, indexCount);
    scratchVertices.clear();
    scratchIndices.clear();
    clipTriangles(frame, vertices, indices, indexCount, scratchVertices, scratchIndices);
    return areaOf(scratchVertices.data(), scratchIndices.data(), scratchIndices.size());
}

} // namespace engine
