#include "game/screens/Leaderboard.h"

#include <new>

Leaderboard* Leaderboard::createDialog(engine::ColorLayer* layer)
{
    auto* const dialog = new (std::nothrow) Leaderboard();
    return engine::autoreleaseIfInitialised(dialog, dialog && dialog->init(layer));
}
