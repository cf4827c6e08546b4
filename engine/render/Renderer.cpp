/*
 * Turns a visit of the scene into a short run of device batches. While the scene is visited, draw
 * calls are checked, clipped on the CPU and queued as commands that point into shared vertex and
 * index arrays. After the visit the commands are ordered by global z, and neighbours with the same
 * texture and blend are merged and passed to `drawBatch`. Queue, clip stack and arrays belong to
 * one frame and are emptied at the start of the next.
 */
#include "engine/render/Renderer.h"

#include "engine/platform/Director.h"
#include "engine/render/CoveredArea.h"
#include "engine/render/TriangleClip.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

void Renderer::drawScene(Scene& scene)
{
    commands.clear();
    clipRects.clear();
    frameVertices.clear();
    frameIndices.clear();
    currentGlobalZ = 0.0f;
    frameFilledPixels = 0.0;
    beginFrame();
    scene.visit(*this, getDesignToFrameTransform());
    flushCommands();
    endFrame();
    lastFrameFilledPixels = frameFilledPixels;
}

// With a design of 100 x 200 on a frame of 200 x 400, the point (0, 0) lands at (0, 400) and (100,
// 200) at (200, 0). An empty design size would divide by zero, so it gives the identity.
AffineTransform Renderer::getDesignToFrameTransform() const
{
    const Size frame = getFramePixelSize();
    const Size design = Director::getInstance().getDesignResolutionSize();
    if (design.width <= 0.0f || design.height <= 0.0f) return AffineTransform::identity();
    // y flips: design points grow upwards, frame pixels downwards.
    return {frame.width / design.width, 0.0f, 0.0f, -frame.height / design.height, 0.0f, frame.height};
}

void Renderer::drawTriangles(const Texture* texture, BlendMode blend, const Vertex* vertices, std::size_t vertexCount,
                             const int* indices, std::size_t indexCount)
{
    if (vertices == nullptr || indices == nullptr || vertexCount == 0 || indexCount < 3) return;
    // One index out of range drops the whole call: clipping and flushing use the indices to reach
    // vertices without checking them again.
    const bool inRange = std::all_of(indices, indices + indexCount, [vertexCount](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < vertexCount;
    });
    if (!inRange) return;
    // Blending by a source alpha of 0 keeps the destination, and adding nothing changes nothing.
    const bool invisible = blend != BlendMode::OPAQUE &&
                           std::all_of(vertices, vertices + vertexCount, [](const Vertex& v) { return v.color.a == 0; });
    if (invisible) return;
    // Clipping happens here, not at the flush, so a command carries no clip rectangle and shapes
    // clipped differently can still share a batch.
    if (!clipRects.empty()) {
        clippedVertices.clear();
        clippedIndices.clear();
        clipTriangles(clipRects.back(), vertices, indices, indexCount, clippedVertices, clippedIndices);
        if (clippedIndices.empty()) return;
        vertices = clippedVertices.data();
        vertexCount = clippedVertices.size();
        indices = clippedIndices.data();
        indexCount = clippedIndices.size();
    }
    // Untextured opaque shapes (colour layers, gradients) need no blending: fills are cheaper.
    const bool opaque = texture == nullptr && blend == BlendMode::NORMAL &&
                        std::all_of(vertices, vertices + vertexCount, [](const Vertex& v) { return v.color.a == 255; });
    const Size frame = getFramePixelSize();
    frameFilledPixels += coveredArea({0.0f, 0.0f, frame.width, frame.height}, vertices, indices, indexCount - indexCount % 3,
                                     coverVertices, coverIndices);
    // Queued before the arrays grow, since their sizes now are this command's offsets. Indices
    // beyond whole triangles are stored but not counted: of 7, the command draws 6, and the next
    // command starts after all 7.
    commands.push_back({currentGlobalZ, texture, opaque ? BlendMode::OPAQUE : blend, frameVertices.size(), vertexCount, frameIndices.size(),
                        indexCount - indexCount % 3});
    frameVertices.insert(frameVertices.end(), vertices, vertices + vertexCount);
    frameIndices.insert(frameIndices.end(), indices, indices + indexCount);
}

void Renderer::pushClipRect(const Rect& framePixels)
{
    if (clipRects.empty()) {
        clipRects.push_back(framePixels);
        return;
    }
    const Rect& outer = clipRects.back();
    const float minX = std::max(outer.getMinX(), framePixels.getMinX());
    const float minY = std::max(outer.getMinY(), framePixels.getMinY());
    const float maxX = std::min(outer.getMaxX(), framePixels.getMaxX());
    const float maxY = std::min(outer.getMaxY(), framePixels.getMaxY());
    // Rectangles that don't meet are pushed with a zero side, never a negative one: 0 to 10
    // against 20 to 30 gives a width of max(0, 10 - 20) = 0. Something is pushed in every case, so
    // each push still pairs with one pop.
    clipRects.push_back({minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)});
}

void Renderer::popClipRect()
{
    if (!clipRects.empty()) clipRects.pop_back();
}

// The two triangles share the edge between corners 1 and 2, so those must be diagonally opposite,
// with 0 and 3 on either side.
void Renderer::drawQuad(const Texture* texture, BlendMode blend, const Vertex (&corners)[4])
{
    static constexpr int quadIndices[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(texture, blend, corners, 4, quadIndices, 6);
}

void Renderer::flushCommands()
{
    const bool sameZ = std::all_of(commands.begin(), commands.end(),
                                   [this](const Command& c) { return c.globalZ == commands.front().globalZ; });
    if (!sameZ) {
        // Stable, so commands of equal z keep the order they were drawn in. Only the commands
        // move; their offsets still find their vertices.
        std::stable_sort(commands.begin(), commands.end(),
                         [](const Command& a, const Command& b) { return a.globalZ < b.globalZ; });
    }
    lastFrameBatches = 0;
    batchVertices.clear();
    batchIndices.clear();
    const Texture* batchTexture = nullptr;
    BlendMode batchBlend = BlendMode::NORMAL;
    for (const Command& command : commands) {
        // Only neighbours merge: textures A, B, A make three batches, as joining the two A's would
        // change what covers what.
        if (!batchIndices.empty() && (command.texture != batchTexture || command.blend != batchBlend)) {
            drawBatch(batchTexture, batchBlend, batchVertices, batchIndices);
            ++lastFrameBatches;
            batchVertices.clear();
            batchIndices.clear();
        }
        batchTexture = command.texture;
        batchBlend = command.blend;
        // Indices count from their own command's first vertex: after a command of 4 vertices,
        // index 2 of the next becomes 6.
        const int base = static_cast<int>(batchVertices.size());
        batchVertices.insert(batchVertices.end(), frameVertices.begin() + static_cast<std::ptrdiff_t>(command.firstVertex),
                             frameVertices.begin() + static_cast<std::ptrdiff_t>(command.firstVertex + command.vertexCount));
        for (std::size_t i = 0; i < command.indexCount; ++i) {
            batchIndices.push_back(base + frameIndices[command.firstIndex + i]);
        }
    }
    // The loop sends a batch only when a different one follows, so the last is still waiting here.
    if (!batchIndices.empty()) {
        drawBatch(batchTexture, batchBlend, batchVertices, batchIndices);
        ++lastFrameBatches;
    }
}

} // namespace engine
