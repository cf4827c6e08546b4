/*
 * Builds circles, rectangles and thick lines out of flat-coloured triangles and keeps them in node
 * space. Shapes are appended, so later ones are drawn over earlier ones, and they stay until
 * cleared. Each draw places a copy with the current transform and tint, leaving the stored
 * triangles as they were.
 */
#include "engine/scene/DrawNode.h"

#include "engine/render/Renderer.h"
#include "engine/scene/NodeColor.h"

#include <cmath>
#include <new>

namespace engine {
namespace {

constexpr int CIRCLE_SEGMENTS = 64;
constexpr float PI = 3.14159265358979f;

// Channels outside 0..1 are clamped before scaling, so the result fits a byte: 0.5 gives 128 and
// 1.7 gives 255. A NaN ends up as 0, since fmax returns its other argument.
Color4B toBytes(const Color4F& c)
{
    const auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Step 16 is a quarter turn, and step 64 comes back to step 0 but for rounding, which closes the
// circle.
Vec2 onCircle(const Vec2& centre, float radius, int step)
{
    const float angle = 2.0f * PI * static_cast<float>(step) / CIRCLE_SEGMENTS;
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

} // namespace

DrawNode* DrawNode::create()
{
    auto* node = new (std::nothrow) DrawNode();
    return autoreleaseIfInitialised(node, node && node->init());
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color)
{
    triangles.push_back({a, color, {}});
    triangles.push_back({b, color, {}});
    triangles.push_back({c, color, {}});
}

// Joins two circles with 64 four-sided pieces, each split into two triangles along the line from
// innerB to outerA.
void DrawNode::addRing(const Vec2& centre, float inner, float outer, const Color4B& color)
{
    for (int step = 0; step < CIRCLE_SEGMENTS; ++step) {
        const Vec2 innerA = onCircle(centre, inner, step);
        const Vec2 innerB = onCircle(centre, inner, step + 1);
        const Vec2 outerA = onCircle(centre, outer, step);
        const Vec2 outerB = onCircle(centre, outer, step + 1);
        addTriangle(innerA, outerA, innerB, color);
        addTriangle(innerB, outerA, outerB, color);
    }
}

void DrawNode::drawFilledCircle(const Vec2& centre, float radius, const Color4F& fill, float borderWidth,
                                const Color4F& borderColor)
{
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (!(radius > 0.0f)) return;
    const Color4B fillBytes = toBytes(fill);
    for (int step = 0; step < CIRCLE_SEGMENTS; ++step) {
        addTriangle(centre, onCircle(centre, radius, step), onCircle(centre, radius, step + 1), fillBytes);
    }
    // The ring begins where the fill ends, so a translucent border does not blend over the fill.
    if (borderWidth > 0.0f) addRing(centre, radius, radius + borderWidth, toBytes(borderColor));
}

void DrawNode::drawSolidRect(const Vec2& from, const Vec2& to, const Color4F& color)
{
    const Color4B bytes = toBytes(color);
    addTriangle(from, {to.x, from.y}, {from.x, to.y}, bytes);
    addTriangle({from.x, to.y}, {to.x, from.y}, to, bytes);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color)
{
    if (!(radius > 0.0f)) return;
    const Vec2 along = (to - from).normalized();
    // The direction turned by a quarter and scaled to the half-width: for a line along x with
    // radius 3 it is (0, 3).
    const Vec2 side = Vec2{-along.y, along.x} * radius;
    const Color4B bytes = toBytes(color);
    addTriangle(from - side, from + side, to - side, bytes);
    addTriangle(to - side, from + side, to + side, bytes);
    // Full circles at both ends make the round caps; half of each lies over the band.
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::clear()
{
    triangles.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (triangles.empty()) return;
    const Color4B tint = displayedColor4B(*this);
    // Both buffers are members so that their memory is reused from one draw to the next.
    placed.resize(triangles.size());
    indices.resize(triangles.size());
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        placed[i] = makeVertex(transform, triangles[i].position, multiplyColors(triangles[i].color, tint));
        // Triangles share no vertices, so the indices simply count up.
        indices[i] = static_cast<int>(i);
    }
    renderer.drawTriangles(nullptr, BlendMode::NORMAL, placed.data(), placed.size(), indices.data(), indices.size());
}

} // namespace engine
