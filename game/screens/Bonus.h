#pragma once

#include "game/ui/KDialog.h"

#include "engine/core/Vec2.h"

// Free orbs for sharing the game, posting about it and watching a video. Sharing and posting pay
// once in the player's lifetime and leave the dialog when they have paid; the video pays every
// time. The buttons only ask the host; its answer books the orbs and tells the open dialog, which
// drops the spent button and closes up. Over the shop the orb counter sits above the dialog.
class Bonus : public KDialog {
public:
    enum Tag {
        TAG_CLOSE = 0,
        TAG_SHARE = 1,
        TAG_TWEET = 2,
        TAG_VIDEO = 3,
    };
    // Share of the visible height the frame takes with all three buttons.
    static constexpr float FRAME_HEIGHT_SHARE = 0.66f;
    // What the frame loses for each spent button.
    static constexpr float BUTTON_ROW_HEIGHT = 110.0f;

    static Bonus* createDialog(engine::ColorLayer* layer);

    using KDialog::init;
    bool init(engine::ColorLayer* layer) override;
    void onEventClick(int tag) override;
    void onEventNotification(const std::string& name) override;
    // Puts the shop's orb counter back where it stood.
    void onExit() override;

    // Shortens the frame by the spent buttons and spreads the others over it.
    void arrangeBox();

protected:
    Bonus() = default;

private:
    engine::Node* addRewardButton(engine::Node* button, const engine::Vec2& fraction, int buttonTag, const char* rewardKey,
                                  const char* explanationKey, const char* iconName);

    // Where the shop's orb counter stood before the dialog lifted it, relative to its parent.
    engine::Vec2 savedOrbCounterPosition;
};
