#pragma once

#include "game/ui/KDialog.h"

// Shown when the player asks for a rewarded video and none is ready: the bot and a message.
class NoVideo : public KDialog {
public:
    static constexpr int TAG_CLOSE = 0;

    static NoVideo* createDialog(engine::ColorLayer* layer);

    using KDialog::init;
    bool init(engine::ColorLayer* layer) override;
    void onEventClick(int tag) override;

protected:
    NoVideo() = default;
};
