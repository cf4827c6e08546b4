#pragma once

#include "engine/core/Color.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour: its colour and opacity, over its content size (the visible
// size unless given).
class ColorLayer : public Layer {
public:
    // Transparent black.
    static ColorLayer* create();
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void setBlendMode(BlendMode mode) { blend = mode; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    ColorLayer() = default;

private:
    BlendMode blend = BlendMode::NORMAL;
};

} // namespace engine
