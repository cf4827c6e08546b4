#pragma once

#include "game/ui/KDialog.h"

#include <string>

// Announces an accessory the player has just earned outside the shop, with the bot wearing it, and
// offers the way to the shop. The item is already unlocked when it opens; the dialog stores
// nothing.
class ItemUnlocked : public KDialog {
public:
    enum Tag {
        TAG_CLOSE = 0,
        TAG_GO_TO_SHOP = 1,
    };

    static ItemUnlocked* createDialog(engine::ColorLayer* layer, const std::string& itemId);

    ~ItemUnlocked() override;

    using KDialog::init;
    bool init(engine::ColorLayer* layer, const std::string& itemId);

    void onEnter() override;
    void onEventClick(int tag) override;

protected:
    ItemUnlocked() = default;
};
