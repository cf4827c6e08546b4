#include "game/screens/GetOrbs.h"

#include <new>

GetOrbs* GetOrbs::createDialog(engine::ColorLayer* layer)
{
    auto* const dialog = new (std::nothrow) GetOrbs();
    return engine::autoreleaseIfInitialised(dialog, dialog && dialog->init(layer));
}
