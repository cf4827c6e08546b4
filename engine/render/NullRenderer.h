#pragma once

#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

// For runs that only need the game's logic: nothing is visited or drawn.
class NullRenderer : public Renderer {
public:
    void drawScene(Scene&) override {}
    Size getFramePixelSize() const override { return Director::getInstance().getFrameSize(); }

protected:
    void drawBatch(const Texture*, BlendMode, const std::vector<Vertex>&, const std::vector<int>&) override {}
};

} // namespace engine
