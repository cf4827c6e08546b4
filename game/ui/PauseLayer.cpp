#include "game/ui/PauseLayer.h"

#include <new>

PauseLayer* PauseLayer::create()
{
    auto* const layer = new (std::nothrow) PauseLayer();
    return engine::autoreleaseIfInitialised(layer, layer && layer->init());
}

bool PauseLayer::init()
{
    if (!initWithColor({255, 255, 255, 168})) return false;
    setName(NODE_NAME);
    return true;
}

void PauseLayer::show(engine::ColorLayer* layer)
{
    layer->addChild(this, Z_ORDER);
}
