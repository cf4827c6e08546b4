/*
 * Sets up a container sized to the visible area as it is when init runs.
 */
#include "engine/scene/Layer.h"

#include "engine/platform/Director.h"

#include <new>

namespace engine {

Layer* Layer::create()
{
    auto* layer = new (std::nothrow) Layer();
    return autoreleaseIfInitialised(layer, layer && layer->init());
}

bool Layer::init()
{
    if (!Node::init()) return false;
    // Makes the position place the bottom left corner, not the centre.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

} // namespace engine
