#include "game/screens/DailyBonus.h"

#include <new>

DailyBonus* DailyBonus::createDialog(engine::ColorLayer* layer, int day)
{
    auto* const dialog = new (std::nothrow) DailyBonus(day);
    return engine::autoreleaseIfInitialised(dialog, dialog && dialog->init(layer));
}
