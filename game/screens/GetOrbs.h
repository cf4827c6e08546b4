#pragma once

#include "game/ui/KDialog.h"

// Where the orb counters lead: the ways to get more orbs.
class GetOrbs : public KDialog {
public:
    static GetOrbs* createDialog(engine::ColorLayer* layer);

protected:
    GetOrbs() = default;
};
