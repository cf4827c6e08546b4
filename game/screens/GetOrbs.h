#pragma once

#include "game/ui/KDialog.h"

#include "engine/core/Vec2.h"

// Where the orb counters lead when the player wants more orbs: its button opens the bonus dialog
// with the free rewards. Over the shop the orb counter sits above the dialog while it is open.
class GetOrbs : public KDialog {
public:
    enum Tag {
        TAG_CLOSE = 0,
        TAG_BONUS = 8,
    };

    static GetOrbs* createDialog(engine::ColorLayer* layer);

    using KDialog::init;
    bool init(engine::ColorLayer* layer) override;
    void onEventClick(int tag) override;
    // Lifts the shop's orb counter above the frame.
    void onEnter() override;
    // Puts it back where it stood.
    void onExit() override;

protected:
    GetOrbs() = default;

private:
    // Where the shop's orb counter stood before the dialog lifted it, relative to its parent.
    engine::Vec2 savedOrbCounterPosition;
};
