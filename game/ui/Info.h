#pragma once

#include "game/ui/KDialog.h"

// The help page: how to steer the bot and what the things met on the way do.
class Info : public KDialog {
public:
    static Info* createDialog(engine::ColorLayer* layer);

protected:
    Info() = default;
};
