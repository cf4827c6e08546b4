#include "game/screens/Settings.h"

#include <new>

Settings* Settings::createDialog(engine::ColorLayer* layer)
{
    auto* const dialog = new (std::nothrow) Settings();
    return engine::autoreleaseIfInitialised(dialog, dialog && dialog->init(layer));
}
