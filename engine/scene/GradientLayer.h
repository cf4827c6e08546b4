#pragma once

#include "engine/scene/ColorLayer.h"

namespace engine {

// A layer shaded from a start colour to an end colour (each with its own alpha) along a direction:
// moving across the layer in the direction of the vector goes from start to end. The vector is
// taken in the layer's unit square, so (0, 1) runs from the bottom edge to the top edge whatever
// the layer's shape. The node's displayed colour and opacity multiply into both colours.
class GradientLayer : public ColorLayer {
public:
    static GradientLayer* create();
    static GradientLayer* create(const Color4B& start, const Color4B& end);
    static GradientLayer* create(const Color4B& start, const Color4B& end, const Vec2& vector);

    bool init() override;
    bool initWithColor(const Color4B& start, const Color4B& end);
    bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector);

    void setStartColor(const Color3B& color) { startColor = Color4B(color, startColor.a); }
    void setEndColor(const Color3B& color) { endColor = Color4B(color, endColor.a); }
    void setStartOpacity(std::uint8_t opacity) { startColor.a = opacity; }
    void setEndOpacity(std::uint8_t opacity) { endColor.a = opacity; }
    const Color4B& getStartColor() const { return startColor; }
    const Color4B& getEndColor() const { return endColor; }
    // A zero vector draws the start colour alone.
    void setVector(const Vec2& vector) { direction = vector; }
    const Vec2& getVector() const { return direction; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    GradientLayer() = default;

private:
    Color4B startColor{0, 0, 0, 255};
    Color4B endColor{255, 255, 255, 255};
    Vec2 direction{0.0f, -1.0f};
};

} // namespace engine
