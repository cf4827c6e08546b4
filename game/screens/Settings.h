#pragma once

#include "game/ui/KDialog.h"

#include "engine/core/Color.h"
#include "engine/widgets/Slider.h"

namespace engine {
class Node;
}

// The player's options: the music and sound volumes on two sliders, a switch for the
// social-network login and one for push notifications. The volumes are stored and applied as
// soon as a knob is let go; the login and the push setting belong to the host. The switches are
// drawn from the host's state when the dialog opens: the login switch turns on only when the host
// reports the login, and off at a tap; the push switch follows each tap at once.
class Settings : public KDialog {
public:
    enum ButtonTag { TAG_CLOSE = 4, TAG_LOGIN = 5, TAG_PUSH = 6 };

    static constexpr const char* MUSIC_SLIDER_NAME = "music-volume";
    static constexpr const char* SOUND_SLIDER_NAME = "game-volume";
    static constexpr int SLIDER_MAX_PERCENT = 10000;
    // A switch is a track whose colour shows its state, with a thumb and a caption beside it.
    static constexpr const char* SWITCH_TRACK_FRAME = "slider-check.png";
    static constexpr const char* SWITCH_THUMB_FRAME = "slider-thumb2.png";
    static constexpr const char* THUMB_NAME = "thumb";
    static constexpr const char* CAPTION_NAME = "text";
    static constexpr engine::Color3B SWITCH_ON_COLOUR{237, 232, 202};
    static constexpr engine::Color3B SWITCH_OFF_COLOUR{183, 33, 70};
    static constexpr float SWITCH_SECONDS = 0.1f;

    static Settings* createDialog(engine::ColorLayer* layer);

    ~Settings() override;

    using KDialog::init;
    bool init(engine::ColorLayer* layer) override;
    // The screen's help button hides while the dialog is open.
    void show() override;
    void hide() override;
    void onEventClick(int clickTag) override;
    void onEventNotification(const std::string& notification) override;
    void onEnter() override;
    void onExit() override;

    // Stores and applies a volume when its knob is let go; a cancelled drag puts the knob back.
    void sliderVolumeEvent(engine::Slider* sender, engine::Slider::EventType type);
    // Connected: log out and turn the switch off. Not connected: ask the host to connect.
    void changeFbLoginSetting();
    // The host reports a login: the switch turns on.
    void fbLoginSucessCallback();
    void changePushSetting();

protected:
    Settings() = default;

private:
    void addVolumeGroup(const engine::Vec2& place, const char* captionKey, const char* sliderName, float volume);
    engine::Node* addSwitch(const engine::Vec2& place, int switchTag, bool on, const std::string& caption);
    void turnLoginSwitch(bool on);
};
