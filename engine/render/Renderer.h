#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/render/Vertex.h"

#include <cstddef>
#include <vector>

namespace engine {

class Scene;
class Texture;

// Draws the running scene once per frame. The window, offscreen and null renderers implement it.
//
// A frame is drawn in three steps: the scene is visited with the transform that maps design points
// onto the frame (exact fit: both axes fill the frame, their scales may differ), every node hands
// its triangles to `drawTriangles`, and the collected triangles go to the device ordered by global
// z-order (equal values keep the order of the walk). Consecutive triangles with the same texture
// and blending reach the device as one batch. Blended triangles whose corners are all fully
// transparent cannot change a pixel and never reach the device.
class Renderer {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    virtual ~Renderer() = default;

    virtual void drawScene(Scene& scene);

    // The frame in pixels.
    virtual Size getFramePixelSize() const = 0;

    // Design points to frame pixels (origin top left, y down), from the design resolution.
    AffineTransform getDesignToFrameTransform() const;

    // Called by nodes while they draw. Positions are in frame pixels, that is already transformed
    // by the `transform` a node's draw receives. A null or not yet drawable texture draws the
    // vertex colours alone. Indices refer to `vertices`; out-of-range indices drop the call.
    void drawTriangles(const Texture* texture, BlendMode blend, const Vertex* vertices, std::size_t vertexCount,
                       const int* indices, std::size_t indexCount);
    // Two triangles over four corners given in the order bottom left, bottom right, top left, top right.
    void drawQuad(const Texture* texture, BlendMode blend, const Vertex (&corners)[4]);

    // Until the matching pop, triangles are cut to the rectangle (frame pixels), within the one
    // pushed before. Scrolling containers use it to keep their content inside them.
    void pushClipRect(const Rect& framePixels);
    void popClipRect();

    // The global z-order of what is drawn next; set by the scene walk before each node draws.
    void setGlobalZOrder(float z) { currentGlobalZ = z; }

    // How many batches the last frame sent to the device: for tests and benchmarks.
    std::size_t getLastFrameBatchCount() const { return lastFrameBatches; }
    // How many pixels the last frame's triangles filled inside the frame (a pixel under two
    // triangles counts twice; the clear is not counted): for tests and benchmarks.
    double getLastFrameFilledPixels() const { return lastFrameFilledPixels; }

protected:
    // The device side of a frame. A batch is a list of vertices and indices drawn with one
    // texture and blending.
    virtual void beginFrame() {}
    virtual void drawBatch(const Texture* texture, BlendMode blend, const std::vector<Vertex>& vertices,
                           const std::vector<int>& indices) = 0;
    virtual void endFrame() {}

private:
    struct Command {
        float globalZ;
        const Texture* texture;
        BlendMode blend;
        std::size_t firstVertex;
        std::size_t vertexCount;
        std::size_t firstIndex;
        std::size_t indexCount;
    };

    void flushCommands();

    float currentGlobalZ = 0.0f;
    std::vector<Rect> clipRects;
    std::vector<Vertex> clippedVertices;
    std::vector<int> clippedIndices;
    std::vector<Command> commands;
    std::vector<Vertex> frameVertices;
    std::vector<int> frameIndices;
    std::vector<Vertex> batchVertices;
    std::vector<int> batchIndices;
    std::vector<Vertex> coverVertices;
    std::vector<int> coverIndices;
    std::size_t lastFrameBatches = 0;
    double frameFilledPixels = 0.0;
    double lastFrameFilledPixels = 0.0;
};

} // namespace engine
