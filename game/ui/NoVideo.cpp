#include "game/ui/NoVideo.h"

#include <new>

NoVideo* NoVideo::createDialog(engine::ColorLayer* layer)
{
    auto* const dialog = new (std::nothrow) NoVideo();
    return engine::autoreleaseIfInitialised(dialog, dialog && dialog->init(layer));
}
