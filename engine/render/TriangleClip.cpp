/*
 * Cuts triangles to a rectangle one side at a time: the polygon left by one side is the input for
 * the next. What remains after the four sides is appended as a fan of triangles around its first
 * corner. A triangle wholly inside passes through with its three corners unchanged, and one wholly
 * outside adds nothing.
 */
#include "engine/render/TriangleClip.h"

#include <cstdint>

namespace engine {
namespace {

// One side of the rectangle: the inside is where `distance` is not negative.
struct Edge {
    int axis;     // 0: x, 1: y
    float bound;
    float sign;   // +1: inside is above the bound, -1: below

    // With a right side at 100 and sign -1, x = 130 gives -30, which is outside.
    float distance(const Vertex& v) const { return sign * ((axis == 0 ? v.position.x : v.position.y) - bound); }
};

std::uint8_t mix(std::uint8_t a, std::uint8_t b, float t)
{
    const float value = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
    // The cast truncates, so adding a half rounds to nearest: 15.5 becomes 16.
    return static_cast<std::uint8_t>(value + 0.5f);
}

Vertex between(const Vertex& a, const Vertex& b, float t)
{
    return {Vec2::lerp(a.position, b.position, t),
            {mix(a.color.r, b.color.r, t), mix(a.color.g, b.color.g, t), mix(a.color.b, b.color.b, t),
             mix(a.color.a, b.color.a, t)},
            Vec2::lerp(a.texCoord, b.texCoord, t)};
}

// A convex polygon cut by one edge; a triangle cut by four edges keeps at most seven corners.
constexpr std::size_t MAX_CORNERS = 9;

// Walks the outline once, keeping inside corners and adding one where a side crosses the bound.
// `in` and `out` must be separate arrays, with room in `out` for one corner more than a convex
// input has. A corner exactly on the bound counts as inside.
std::size_t cut(const Edge& edge, const Vertex* in, std::size_t count, Vertex* out)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vertex& from = in[i];
        const Vertex& to = in[(i + 1) % count];
        const float dFrom = edge.distance(from);
        const float dTo = edge.distance(to);
        if (dFrom >= 0.0f) {
            out[kept++] = from;
        }
        if ((dFrom >= 0.0f) != (dTo >= 0.0f)) {
            // Distances of 30 and -10 cross at t = 0.75. One is negative and the other is not, so
            // the divisor cannot be zero.
            out[kept++] = between(from, to, dFrom / (dFrom - dTo));
        }
    }
    return kept;
}

} // namespace

void clipTriangles(const Rect& clip, const Vertex* vertices, const int* indices, std::size_t indexCount,
                   std::vector<Vertex>& outVertices, std::vector<int>& outIndices)
{
    const Edge edges[4] = {{0, clip.getMinX(), 1.0f}, {0, clip.getMaxX(), -1.0f},
                           {1, clip.getMinY(), 1.0f}, {1, clip.getMaxY(), -1.0f}};
    // One or two indices left over at the end are ignored.
    for (std::size_t t = 0; t + 2 < indexCount; t += 3) {
        Vertex polygon[MAX_CORNERS];
        Vertex scratch[MAX_CORNERS];
        std::size_t count = 3;
        for (std::size_t k = 0; k < 3; ++k) {
            polygon[k] = vertices[indices[t + k]];
        }
        for (const Edge& edge : edges) {
            count = cut(edge, polygon, count, scratch);
            for (std::size_t k = 0; k < count; ++k) {
                polygon[k] = scratch[k];
            }
            if (count < 3) {
                break;
            }
        }
        if (count < 3) {
            continue;
        }
        const int base = static_cast<int>(outVertices.size());
        outVertices.insert(outVertices.end(), polygon, polygon + count);
        // Five corners give 0-1-2, 0-2-3 and 0-3-4, which cover the polygon because it is convex.
        for (std::size_t k = 1; k + 1 < count; ++k) {
            outIndices.push_back(base);
            outIndices.push_back(base + static_cast<int>(k));
            outIndices.push_back(base + static_cast<int>(k) + 1);
        }
    }
}

} // namespace engine
