/*
 * Fills a layer's rectangle with a single colour, drawn as one untextured quad. The shorter forms
 * of creation lead to the initWithColor that takes a size, which stores the colour and the alpha
 * separately as the node's colour and opacity. Drawing reads the displayed colour anew, so later
 * changes to either show without another init.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/NodeColor.h"

#include <new>

namespace engine {

ColorLayer* ColorLayer::create()
{
    auto* layer = new (std::nothrow) ColorLayer();
    return autoreleaseIfInitialised(layer, layer && layer->init());
}

ColorLayer* ColorLayer::create(const Color4B& color)
{
    auto* layer = new (std::nothrow) ColorLayer();
    return autoreleaseIfInitialised(layer, layer && layer->initWithColor(color));
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height)
{
    auto* layer = new (std::nothrow) ColorLayer();
    return autoreleaseIfInitialised(layer, layer && layer->initWithColor(color, width, height));
}

bool ColorLayer::init()
{
    return initWithColor({0, 0, 0, 0});
}

bool ColorLayer::initWithColor(const Color4B& color)
{
    // Read once, here: the layer does not follow a visible size that changes later.
    const Size visibleSize = Director::getInstance().getVisibleSize();
    return initWithColor(color, visibleSize.width, visibleSize.height);
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height)
{
    if (!Layer::init()) return false;
    setColor(color.rgb());
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& transform)
{
    const Size& size = getContentSize();
    const Color4B color = displayedColor4B(*this);
    // The corners go row by row, y = 0 first and x = 0 first within a row, not around the outline.
    const Vertex corners[4] = {makeVertex(transform, {0.0f, 0.0f}, color), makeVertex(transform, {size.width, 0.0f}, color),
                               makeVertex(transform, {0.0f, size.height}, color),
                               makeVertex(transform, {size.width, size.height}, color)};
    renderer.drawQuad(nullptr, blend, corners);
}

} // namespace engine
