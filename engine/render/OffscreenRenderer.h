#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Texture.h"

#include <memory>
#include <vector>

namespace engine {

// Draws frames nobody sees, for tests, benchmarks and screenshots: SDL's offscreen video driver,
// so no display server is needed. Each frame stays readable (`readFrame`, `saveFrame`) until the
// next one is drawn.
//
// A frame reaches the device only when it is read: until then its batches wait here (with their
// textures kept alive), and the next frame replaces them. So a headless run pays nothing on the
// device for the frames it never looks at, and nothing piles up there. To time the drawing as a
// window does, every frame can be sent to the device instead and ended there as it is drawn.
class OffscreenRenderer : public GlRenderer {
public:
    // Null when no drawing device can be made (the reason goes to the error output).
    static std::unique_ptr<OffscreenRenderer> create(int widthInPixels, int heightInPixels);

    void setDrawsEveryFrame(bool every) { everyFrame = every; }

protected:
    void beginFrame() override;
    void drawBatch(const Texture* texture, BlendMode blend, const std::vector<Vertex>& vertices,
                   const std::vector<int>& indices) override;
    void endFrame() override;
    void drawPendingFrame() override;

private:
    struct Batch {
        RefPtr<Texture> texture;
        BlendMode blend = BlendMode::NORMAL;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };

    OffscreenRenderer() = default;

    bool everyFrame = false;
    // The frame waiting to be read: the first `batchCount` batches (the vectors keep their room).
    std::vector<Batch> batches;
    std::size_t batchCount = 0;
    bool pending = false;
};

} // namespace engine
