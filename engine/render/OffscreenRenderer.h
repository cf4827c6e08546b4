#pragma once

#include "engine/render/GlRenderer.h"

#include <memory>

namespace engine {

// Draws frames nobody sees, for tests, benchmarks and screenshots: SDL's offscreen video driver,
// so no display server is needed. Each frame stays readable (`readFrame`, `saveFrame`) until the
// next one is drawn.
class OffscreenRenderer : public GlRenderer {
public:
    // Null when no drawing device can be made (the reason goes to the error output).
    static std::unique_ptr<OffscreenRenderer> create(int widthInPixels, int heightInPixels);

private:
    OffscreenRenderer() = default;
};

} // namespace engine
