#include "engine/render/OffscreenRenderer.h"

#include <SDL.h>

#include <new>

namespace engine {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(int widthInPixels, int heightInPixels)
{
    // The driver is chosen when video starts; a program that already has a display keeps it and
    // draws into a hidden window there.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    std::unique_ptr<OffscreenRenderer> renderer(new (std::nothrow) OffscreenRenderer());
    if (renderer == nullptr || !renderer->open("Skyplink", widthInPixels, heightInPixels, nullptr)) return nullptr;
    return renderer;
}

void OffscreenRenderer::beginFrame()
{
    for (std::size_t i = 0; i < batchCount; ++i) batches[i].texture = nullptr;
    batchCount = 0;
    pending = !everyFrame;
    if (everyFrame) GlRenderer::beginFrame();
}

void OffscreenRenderer::drawBatch(const Texture* texture, BlendMode blend, const std::vector<Vertex>& vertices,
                                  const std::vector<int>& indices)
{
    if (everyFrame) {
        GlRenderer::drawBatch(texture, blend, vertices, indices);
        return;
    }
    if (batchCount == batches.size()) batches.emplace_back();
    Batch& batch = batches[batchCount++];
    // Drawing does not change a texture; holding it only keeps it alive until the frame is read.
    batch.texture = const_cast<Texture*>(texture);
    batch.blend = blend;
    batch.vertices.assign(vertices.begin(), vertices.end());
    batch.indices.assign(indices.begin(), indices.end());
}

void OffscreenRenderer::endFrame()
{
    if (everyFrame) submitFrame();
}

void OffscreenRenderer::drawPendingFrame()
{
    if (!pending) return;
    pending = false;
    GlRenderer::beginFrame();
    for (std::size_t i = 0; i < batchCount; ++i) {
        const Batch& batch = batches[i];
        GlRenderer::drawBatch(batch.texture.get(), batch.blend, batch.vertices, batch.indices);
    }
}

} // namespace engine
