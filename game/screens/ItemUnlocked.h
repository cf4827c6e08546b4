#pragma once

#include "game/ui/KDialog.h"

#include <string>

// Announces an accessory the player has just earned outside the shop; the item is already
// unlocked when it opens.
class ItemUnlocked : public KDialog {
public:
    static ItemUnlocked* createDialog(engine::ColorLayer* layer, const std::string& itemId);

protected:
    explicit ItemUnlocked(const std::string& itemId) : item(itemId) {}

private:
    const std::string item;
};
