#include "game/screens/HomeLayer.h"

#include <new>

HomeLayer* HomeLayer::create(ShowingMode mode)
{
    auto* const layer = new (std::nothrow) HomeLayer(mode);
    return engine::autoreleaseIfInitialised(layer, layer && layer->init());
}

void HomeLayer::show(engine::Node* screen)
{
    screen->addChild(this, Z_ORDER);
}

void HomeLayer::hide()
{
    removeFromParentAndCleanup(true);
}
