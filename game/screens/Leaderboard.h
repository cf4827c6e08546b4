#pragma once

#include "game/ui/KDialog.h"

#include <cstdint>

namespace engine {
class Node;
class NineSliceSprite;
}

// The scores: two tabbed panels laid over each other, the player's own best scores (you) and the
// social-network friends' scores (friends). Without a connection the friends panel offers to
// connect; once connected, or as soon as fresh friends' scores arrive, it lists up to ten of them
// with a button to invite more friends. It opens on the friends tab; the tab strip switches which
// panel is in front.
class Leaderboard : public KDialog {
public:
    enum Tab { YOU = 0, FRIENDS = 1 };
    enum Screen { SCORES = 0, CONNECT = 1 };
    enum ButtonTag { TAG_CLOSE = 0, TAG_YOU_TAB = 1, TAG_FRIENDS_TAB = 2 };

    static constexpr float PANEL_HEIGHT = 830.0f;
    static constexpr float TAB_HEIGHT = 54.0f;
    static constexpr int MAX_ROWS = 10;
    static constexpr std::uint8_t BACK_PANEL_OPACITY = 127;
    static constexpr const char* PANEL_SPRITE_FRAME = "tab-scale9.png";
    static constexpr const char* CONNECT_BUTTON_NAME = "fbConnect";
    static constexpr const char* INVITE_BUTTON_NAME = "invite";

    static Leaderboard* createDialog(engine::ColorLayer* layer);

    ~Leaderboard() override;

    using KDialog::init;
    bool init(engine::ColorLayer* layer) override;
    // Both panels pop in, and the screen's help button hides while the dialog is open.
    void show() override;
    void hide() override;
    void onEventClick(int clickTag) override;
    // Fresh friends' scores show at once; a new login asks the host for them.
    void onEventNotification(const std::string& notification) override;
    void onEnter() override;
    void onExit() override;

    void showTab(Tab tab);
    // Rebuilds the friends panel: the connect button and its note, or the friends' scores (from
    // the saved file) and the invite button.
    void showFriendsScreen(Screen screen);

    engine::NineSliceSprite* getYouPanel() const { return youPanel; }
    engine::NineSliceSprite* getFriendsPanel() const { return friendsPanel; }

protected:
    Leaderboard() = default;

private:
    engine::NineSliceSprite* addPanel(bool mirrored);
    engine::Node* addTabArea(int areaTag, const engine::Vec2& bottomLeft);
    void addLocalRows();
    void addConnectScreen();
    void addScoresScreen();
    // The buttons of the friends panel take touches only while that panel is in front and the
    // dialog is open.
    void updateFriendsButtons();

    engine::NineSliceSprite* youPanel = nullptr;
    engine::NineSliceSprite* friendsPanel = nullptr;
    const float tabHeight = TAB_HEIGHT;
    Tab frontTab = FRIENDS;
};
