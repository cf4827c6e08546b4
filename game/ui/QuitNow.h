#pragma once

#include "game/ui/KDialog.h"

// Asks whether to give up the paused run. Yes leaves for a fresh home screen at once; closing the
// dialog (its close button or the back key) goes back to the paused run.
class QuitNow : public KDialog {
public:
    enum CLICK_TAG {
        TAG_CLOSE = 0,
        TAG_YES = 1,
    };

    static QuitNow* createDialog(engine::ColorLayer* layer);

    using KDialog::init;
    bool init(engine::ColorLayer* layer) override;
    void onEventClick(int tag) override;
    // Yes: the player asked to leave the run.
    engine::Node* getMainButton() const override;
    // Posts PAUSE_PLAY_NOTIFICATION, so the run stays paused whatever happened meanwhile.
    void onDialogDidHide() override;

protected:
    QuitNow() = default;
};
