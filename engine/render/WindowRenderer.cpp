/*
 * Constructs a window renderer and then opens its window, handing it out once both have succeeded;
 * on failure the unique_ptr destroys the half-made one.
 */
#include "engine/render/WindowRenderer.h"

#include <new>

namespace engine {

std::unique_ptr<WindowRenderer> WindowRenderer::create(const std::string& title, int widthInPixels, int heightInPixels,
                                                       const WindowPlacement& placement)
{
    std::unique_ptr<WindowRenderer> renderer(new (std::nothrow) WindowRenderer());
    if (renderer == nullptr || !renderer->open(title, widthInPixels, heightInPixels, &placement)) return nullptr;
    return renderer;
}

} // namespace engine
