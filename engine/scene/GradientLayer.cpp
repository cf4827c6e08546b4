/*
 * Paints a gradient between two colours by giving each corner of the layer its own mix and leaving
 * the blend across the quad to the renderer. The direction decides how far along the gradient each
 * corner lies. The node's displayed colour and opacity are multiplied in at draw time, apart from
 * the two gradient colours.
 */
#include "engine/scene/GradientLayer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/NodeColor.h"

#include <cmath>
#include <new>

namespace engine {
namespace {

std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t)
{
    // Stays within a byte as long as t is in 0..1; from 255 to 0 at 0.25 it gives 191.
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(from) + (static_cast<float>(to) - from) * t));
}

Color4B mix(const Color4B& from, const Color4B& to, float t)
{
    return {mix(from.r, to.r, t), mix(from.g, to.g, t), mix(from.b, to.b, t), mix(from.a, to.a, t)};
}

} // namespace

GradientLayer* GradientLayer::create()
{
    auto* layer = new (std::nothrow) GradientLayer();
    return autoreleaseIfInitialised(layer, layer && layer->init());
}

GradientLayer* GradientLayer::create(const Color4B& start, const Color4B& end)
{
    auto* layer = new (std::nothrow) GradientLayer();
    return autoreleaseIfInitialised(layer, layer && layer->initWithColor(start, end));
}

GradientLayer* GradientLayer::create(const Color4B& start, const Color4B& end, const Vec2& vector)
{
    auto* layer = new (std::nothrow) GradientLayer();
    return autoreleaseIfInitialised(layer, layer && layer->initWithColor(start, end, vector));
}

bool GradientLayer::init()
{
    return initWithColor(startColor, endColor, direction);
}

bool GradientLayer::initWithColor(const Color4B& start, const Color4B& end)
{
    // This direction puts the start colour along y = height and the end colour along y = 0.
    return initWithColor(start, end, {0.0f, -1.0f});
}

bool GradientLayer::initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector)
{
    // Opaque white is neutral when multiplied, so the gradient colours come out as given until the
    // node's colour or opacity is changed.
    if (!ColorLayer::initWithColor({255, 255, 255, 255})) return false;
    startColor = start;
    endColor = end;
    direction = vector;
    return true;
}

void GradientLayer::draw(Renderer& renderer, const AffineTransform& transform)
{
    const Size& size = getContentSize();
    const Vec2 unit = direction.normalized();
    // The corners of the unit square around the centre; the two extreme ones get 0 and 1.
    const Vec2 corners[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}};
    // The largest value a corner's dot product with the direction can take, used to scale the
    // results to 0..1.
    const float reach = std::fabs(unit.x) + std::fabs(unit.y);
    const Color4B tint = displayedColor4B(*this);
    Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        // For a diagonal direction (0.707, 0.707) the reach is 1.414: corner (-1, -1) gets 0, (1,
        // 1) gets 1 and the other two 0.5. A reach of zero would divide by zero, so the whole
        // layer then takes the start colour.
        const float t = reach > 0.0f ? 0.5f + corners[i].dot(unit) / (2.0f * reach) : 0.0f;
        // Maps the -1..1 corners to the layer's rectangle: x = -1 becomes 0 and x = 1 the full
        // width.
        const Vec2 local{(corners[i].x + 1.0f) * 0.5f * size.width, (corners[i].y + 1.0f) * 0.5f * size.height};
        vertices[i] = makeVertex(transform, local, multiplyColors(mix(startColor, endColor, t), tint));
    }
    renderer.drawQuad(nullptr, BlendMode::NORMAL, vertices);
}

} // namespace engine
