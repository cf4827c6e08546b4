#include "game/screens/ItemUnlocked.h"

#include <new>

ItemUnlocked* ItemUnlocked::createDialog(engine::ColorLayer* layer, const std::string& itemId)
{
    auto* const dialog = new (std::nothrow) ItemUnlocked(itemId);
    return engine::autoreleaseIfInitialised(dialog, dialog && dialog->init(layer));
}
