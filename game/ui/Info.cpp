#include "game/ui/Info.h"

#include <new>

Info* Info::createDialog(engine::ColorLayer* layer)
{
    auto* const dialog = new (std::nothrow) Info();
    return engine::autoreleaseIfInitialised(dialog, dialog && dialog->init(layer));
}
