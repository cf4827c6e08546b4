#pragma once

#include "engine/core/Color.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

// Shapes kept in the node's own coordinates until cleared. The node's displayed colour and
// opacity multiply into every shape.
class DrawNode : public Node {
public:
    static DrawNode* create();

    // A filled circle; a border of `borderWidth` points (0 for none) lies outside the radius.
    void drawFilledCircle(const Vec2& centre, float radius, const Color4F& fill, float borderWidth,
                          const Color4F& borderColor);
    void drawDot(const Vec2& centre, float radius, const Color4F& color) { drawFilledCircle(centre, radius, color, 0.0f, color); }
    // The rectangle between two opposite corners.
    void drawSolidRect(const Vec2& from, const Vec2& to, const Color4F& color);
    // A line of the given half-width with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void clear();

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    DrawNode() = default;

private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);
    void addRing(const Vec2& centre, float inner, float outer, const Color4B& color);

    // Positions in node space, three vertices per triangle.
    std::vector<Vertex> triangles;
    std::vector<Vertex> placed;
    std::vector<int> indices;
};

} // namespace engine
