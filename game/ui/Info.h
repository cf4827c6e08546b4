#pragma once

#include "game/ui/KDialog.h"

// The help page: a title and six illustrated hints. While it is open the screen's info button
// ("btn-info") is hidden.
class Info : public KDialog {
public:
    static constexpr int TAG_CLOSE = 0;

    static Info* createDialog(engine::ColorLayer* layer);

    using KDialog::init;
    bool init(engine::ColorLayer* layer) override;
    void onEventClick(int tag) override;
    void show() override;
    void hide() override;
    // Plays the page's sound.
    void onEnter() override;
    // A dialog replaced by a newer one leaves without hide: the info button comes back all the same.
    void onExit() override;

protected:
    Info() = default;

private:
    bool addHint(const char* picture, const char* caption, const engine::Vec2& captionAt, float y);
};
