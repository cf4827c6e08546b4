#pragma once

#include "game/ui/KDialog.h"

// Tells the player that no video can be shown just now.
class NoVideo : public KDialog {
public:
    static NoVideo* createDialog(engine::ColorLayer* layer);

protected:
    NoVideo() = default;
};
