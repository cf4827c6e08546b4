/*
 * Builds two score panels at one spot on the screen and swaps which lies in front. The player's
 * rows are made once in init, while showFriendsScreen empties and refills the friends panel
 * whenever fresh scores arrive. Tab taps and fresh scores both end in showTab, which sets depth,
 * opacity and button touch from frontTab. Both panels must exist before showFriendsScreen runs,
 * because showTab uses the two of them. The base dialog's frame stays hidden behind this, so
 * opening and closing animate the panels as well as calling the base.
 */
#include "game/screens/Leaderboard.h"

#include "game/app/FriendScores.h"
#include "game/app/HostBridge.h"
#include "game/app/KvoGame.h"
#include "game/app/Notifications.h"
#include "game/screens/DialogParts.h"
#include "game/screens/ScoreRow.h"
#include "game/ui/KvoLabel.h"
#include "game/ui/LineBreaks.h"

#include "engine/actions/Actions.h"
#include "engine/core/Rect.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/PushButton.h"

#include <algorithm>
#include <new>

using namespace engine;

namespace {

constexpr float PANEL_WIDTH = KDialog::FRAME_WIDTH;
// The panel picture's rounded corners and its tab (left, top, right, bottom insets).
constexpr float PANEL_INSET_SIDE = 48.0f;
constexpr float PANEL_INSET_TOP = 100.0f;
constexpr float PANEL_INSET_BOTTOM = 60.0f;
constexpr int Z_BACK_PANEL = 1;
constexpr int Z_FRONT_PANEL = 2;
constexpr int Z_TAB_AREA = 3;
constexpr const char* TAB_LABEL_NAME = "tab";

const Color3B TITLE_COLOUR{239, 187, 170};
constexpr float TITLE_SIZE = 67.0f;
constexpr float TAB_LABEL_SIZE = 29.0f;
constexpr float BUTTON_CAPTION_SIZE = 35.0f;
constexpr float NOTE_SIZE = 23.0f;
const Vec2 TITLE_PLACE{0.5f, 0.84f};
// Fractions of the panel width where each tab caption ends: the captions are anchored at their
// right edge, so a longer translation grows to the left.
constexpr float YOU_TAB_LABEL_X = 0.42f;
constexpr float FRIENDS_TAB_LABEL_X = 0.96f;
constexpr float CONNECT_BUTTON_Y = 0.66f;
constexpr float NOTE_BELOW_CONNECT_BUTTON = 110.0f;
const Vec2 INVITE_BUTTON_PLACE{315.0f, 90.0f};
// The first row sits 70 points under the title, the next ones 50 points apart.
constexpr float FIRST_ROW_BELOW_TITLE = 70.0f;
constexpr float ROW_SPACING = 50.0f;

// The height of a row's centre above the panel's bottom, for a zero-based index. Row 0 lies at 830
// * 0.84 - 70 = 627.2 and row 9, the last that MAX_ROWS allows, at 627.2 - 450 = 177.2.
float rowY(int index)
{
    return Leaderboard::PANEL_HEIGHT * TITLE_PLACE.y - FIRST_ROW_BELOW_TITLE - ROW_SPACING * static_cast<float>(index);
}

std::string loc(const char* key)
{
    return KvoGame::getInstance()->getLocalizedString(key);
}

// Overshoots to 105 percent, dips to 95 and settles at full size, 0.22 s in all. Show comes first,
// since shrinkAway leaves a panel hidden.
ActionInterval* popIn()
{
    return Sequence::create({Show::create(), ScaleTo::create(0.06f, 1.05f), ScaleTo::create(0.08f, 0.95f),
                             ScaleTo::create(0.08f, 1.0f)});
}

// The last step restores full size only after Hide, so the jump back is not seen and a later popIn
// starts from scale 1 rather than 0.
ActionInterval* shrinkAway()
{
    return Sequence::create({ScaleTo::create(0.1f, 0.0f), Hide::create(), ScaleTo::create(0.0f, 1.0f)});
}

// A button of one picture (no pressed look of its own, no zoom) with a caption, centred at the point.
PushButton* addPictureButton(Node& parent, const char* frameName, const Vec2& place, const std::string& name)
{
    PushButton* const button = PushButton::create(frameName, frameName, "", PictureSource::SPRITE_FRAME);
    if (button == nullptr) return nullptr;
    button->setZoomOnPress(false);
    button->setPosition(place);
    // updateFriendsButtons finds the button again by this name, so no pointer is kept that a
    // rebuild of the panel would leave dangling.
    button->setName(name);
    parent.addChild(button);
    return button;
}

// A panel without that button is left alone. The friends panel holds the connect or the invite
// button, never both, so one of the two lookups in updateFriendsButtons finds nothing.
void setTouchEnabledOfButton(const Node& panel, const char* name, bool enabled)
{
    if (auto* const button = dynamic_cast<PushButton*>(panel.getChildByName(name))) button->setTouchEnabled(enabled);
}

} // namespace

Leaderboard* Leaderboard::createDialog(ColorLayer* layer)
{
    auto* const dialog = new (std::nothrow) Leaderboard();
    return autoreleaseIfInitialised(dialog, dialog && dialog->init(layer));
}

Leaderboard::~Leaderboard() = default;

bool Leaderboard::init(ColorLayer* layer)
{
    if (!KDialog::init(layer)) return false;
    frameHeight = PANEL_HEIGHT;
    frame->setPreferredSize({frameWidth, frameHeight});
    frame->setVisible(false);

    // showFriendsScreen below ends in showTab, which touches both panels without a check, so a
    // missing one ends init here.
    friendsPanel = addPanel(true);
    youPanel = addPanel(false);
    if (friendsPanel == nullptr || youPanel == nullptr) return false;

    KvoLabel* const youTab = addText(*youPanel, loc("you"), TAB_LABEL_SIZE, Color3B::black(),
                                     {PANEL_WIDTH * YOU_TAB_LABEL_X, PANEL_HEIGHT - tabHeight * 0.5f}, {1.0f, 0.5f});
    if (youTab != nullptr) youTab->setName(TAB_LABEL_NAME);

    // The tab strip along the top of the panels: the you tab on the left, the friends tab on the right.
    const float stripY = PANEL_HEIGHT / 2.0f + visibleSize.height / 2.0f - tabHeight;
    // The panels are centred on the screen, so their top edge is 415 above its middle and the
    // strip starts 54 lower. Each area is half a panel wide: the friends area begins at the
    // middle, the you area ends there.
    Node* const friendsTabArea = addTabArea(TAG_FRIENDS_TAB, {visibleSize.width / 2.0f, stripY});
    Node* const youTabArea = addTabArea(TAG_YOU_TAB, {visibleSize.width / 2.0f - PANEL_WIDTH / 2.0f, stripY});

    Sprite* const closeButton = addCloseButton(*youPanel, visibleSize, TAG_CLOSE);
    addText(*youPanel, loc("scores"), TITLE_SIZE, TITLE_COLOUR, fractionOf(*youPanel, TITLE_PLACE));
    addLocalRows();

    showFriendsScreen(NbIsFBConnected() ? SCORES : CONNECT);

    if (closeButton != nullptr) clickableNodes.pushBack(closeButton);
    clickableNodes.pushBack(youTabArea);
    clickableNodes.pushBack(friendsTabArea);
    return true;
}

NineSliceSprite* Leaderboard::addPanel(bool mirrored)
{
    NineSliceSprite* const panel = NineSliceSprite::createWithSpriteFrameName(PANEL_SPRITE_FRAME);
    if (panel == nullptr) return nullptr;
    const Size picture = panel->getOriginalSize();
    // The rectangle is the middle part that stretches, starting 48 in and 100 down. A picture of
    // 200 by 260 gives a middle of 104 by 100; one under 96 wide or 160 high would give a negative
    // size.
    panel->setCapInsets({PANEL_INSET_SIDE, PANEL_INSET_TOP, picture.width - 2.0f * PANEL_INSET_SIDE,
                         picture.height - PANEL_INSET_TOP - PANEL_INSET_BOTTOM});
    panel->setPreferredSize({PANEL_WIDTH, PANEL_HEIGHT});
    panel->setPosition(visibleSize.width / 2.0f, visibleSize.height / 2.0f);
    panel->setFlippedX(mirrored);
    addChild(panel, Z_BACK_PANEL);
    return panel;
}

Node* Leaderboard::addTabArea(int areaTag, const Vec2& bottomLeft)
{
    Node* const area = Node::create();
    area->setContentSize({PANEL_WIDTH / 2.0f, tabHeight});
    area->setAnchorPoint({0.0f, 0.0f});
    area->setPosition(bottomLeft);
    addChild(area, Z_TAB_AREA, areaTag);
    return area;
}

void Leaderboard::addLocalRows()
{
    const std::string playerName = game->getUserName();
    const std::vector<int> scores = game->getHighScoreList();
    // Ranks follow the list's own order, as nothing is sorted here. An empty list gives no rows,
    // and entries after the tenth are left out.
    const int rows = std::min(static_cast<int>(scores.size()), MAX_ROWS);
    for (int i = 0; i < rows; ++i) addScoreRow(*youPanel, i + 1, playerName, scores[static_cast<std::size_t>(i)], rowY(i));
}

void Leaderboard::showFriendsScreen(Screen screen)
{
    // A host that answers at once rebuilds the panel from inside the tap on its connect button:
    // the old content lives to the end of the frame.
    for (Node* child : friendsPanel->getChildren()) {
        // The added reference is given back by autorelease, so the count stays balanced. This must
        // come before removeAllChildren, which could otherwise drop the last reference to a button
        // whose callback is still running.
        child->retain();
        child->autorelease();
    }
    friendsPanel->removeAllChildren();
    KvoLabel* const tab = addText(*friendsPanel, loc("friends"), TAB_LABEL_SIZE, Color3B::black(),
                                  {PANEL_WIDTH * FRIENDS_TAB_LABEL_X, PANEL_HEIGHT - tabHeight * 0.5f}, {1.0f, 0.5f});
    if (tab != nullptr) tab->setName(TAB_LABEL_NAME);
    addText(*friendsPanel, loc("scores"), TITLE_SIZE, TITLE_COLOUR, fractionOf(*friendsPanel, TITLE_PLACE));
    if (screen == CONNECT) {
        addConnectScreen();
    } else {
        addScoresScreen();
    }
    // The new button and caption know nothing of the current tab. This gives them its touch state
    // and opacity, and keeps the player on the tab they were reading.
    showTab(frontTab);
}

void Leaderboard::addConnectScreen()
{
    const Vec2 buttonPlace = fractionOf(*friendsPanel, {0.5f, CONNECT_BUTTON_Y});
    if (PushButton* const connect = addPictureButton(*friendsPanel, "btn-fb-connect.png", buttonPlace, CONNECT_BUTTON_NAME)) {
        connect->setTouchEndedCallback([](PushButton*) { NbFBConnect(); });
        if (Sprite* const icon = Sprite::createWithSpriteFrameName("fb-ico.png")) {
            icon->setPosition(fractionOf(*connect, {0.5f, 0.85f}));
            connect->addChild(icon);
        }
        addText(*connect, loc("connect"), BUTTON_CAPTION_SIZE, Color3B::white(), fractionOf(*connect, {0.5f, 0.38f}));
    }
    addText(*friendsPanel, withLineBreaks(loc("fb_post_note")), NOTE_SIZE, Color3B::black(),
            {PANEL_WIDTH * 0.5f, buttonPlace.y - NOTE_BELOW_CONNECT_BUTTON});
}

void Leaderboard::addScoresScreen()
{
    if (PushButton* const invite =
            addPictureButton(*friendsPanel, "btn-invite-friend.png", INVITE_BUTTON_PLACE, INVITE_BUTTON_NAME)) {
        invite->setTouchEndedCallback([](PushButton*) { NbFBinvite(); });
        addText(*invite, loc("invite_friend"), BUTTON_CAPTION_SIZE, Color3B::white(), fractionOf(*invite, {0.5f, 0.5f}));
    }
    // The invite button is already in place, so without a saved file the panel still offers it,
    // with no rows above.
    if (!isFriendsScoresFileExist()) return;
    const std::vector<FriendScore> friends = readFriendsScores();
    const int rows = std::min(static_cast<int>(friends.size()), MAX_ROWS);
    for (int n = 0; n < rows; ++n) {
        const FriendScore& entry = friends[static_cast<std::size_t>(n)];
        addScoreRow(*friendsPanel, n + 1, entry.name, entry.score, rowY(n));
    }
}

void Leaderboard::showTab(Tab tab)
{
    frontTab = tab == FRIENDS ? FRIENDS : YOU;
    NineSliceSprite* const front = frontTab == FRIENDS ? friendsPanel : youPanel;
    NineSliceSprite* const back = frontTab == FRIENDS ? youPanel : friendsPanel;
    front->setOpacity(255);
    reorderChild(front, Z_FRONT_PANEL);
    back->setOpacity(BACK_PANEL_OPACITY);
    reorderChild(back, Z_BACK_PANEL);
    // The back panel shows only its tab; its caption dims with it.
    if (Node* const label = front->getChildByName(TAB_LABEL_NAME)) label->setOpacity(255);
    if (Node* const label = back->getChildByName(TAB_LABEL_NAME)) label->setOpacity(BACK_PANEL_OPACITY);
    updateFriendsButtons();
}

void Leaderboard::updateFriendsButtons()
{
    // Both conditions matter: behind the you panel the friends button is still in the scene and
    // could take taps meant for the front, and shown rules out taps while the dialog is closing.
    const bool reachable = shown && frontTab == FRIENDS;
    setTouchEnabledOfButton(*friendsPanel, CONNECT_BUTTON_NAME, reachable);
    setTouchEnabledOfButton(*friendsPanel, INVITE_BUTTON_NAME, reachable);
}

void Leaderboard::show()
{
    if (shown) return;
    // The base adds the dialog and dims the screen; its frame stays hidden, the panels pop in instead.
    KDialog::show();
    frame->stopAllActions();
    frame->setVisible(false);
    setInfoButtonVisible(false);
    youPanel->runAction(popIn());
    friendsPanel->runAction(popIn());
    // It reads shown, which this class never sets itself, so it has to follow the base call.
    updateFriendsButtons();
}

void Leaderboard::hide()
{
    if (!shown) return;
    setInfoButtonVisible(true);
    // The base shrinks the hidden frame in the same 0.1 s and then removes the dialog.
    KDialog::hide();
    for (NineSliceSprite* panel : {youPanel, friendsPanel}) {
        // The pop-in lasts 0.22 s and the shrinking 0.1 s. Without the stop, closing early would
        // leave both setting the scale, and the pop-in would run on after the panel had shrunk.
        panel->stopAllActions();
        panel->runAction(shrinkAway());
    }
    updateFriendsButtons();
}

void Leaderboard::onEventClick(int clickTag)
{
    switch (clickTag) {
    case TAG_CLOSE:
        hide();
        break;
    case TAG_YOU_TAB:
        showTab(YOU);
        break;
    case TAG_FRIENDS_TAB:
        showTab(FRIENDS);
        break;
    default:
        break;
    }
}

void Leaderboard::onEventNotification(const std::string& notification)
{
    if (notification == SCORE_REFRESHED_NOTIFICATION) {
        // The scores replace whatever the friends panel showed, without asking NbIsFBConnected
        // again, and the front tab stays the same.
        showFriendsScreen(SCORES);
    } else if (notification == FB_CONNECT_NOTIFICATION) {
        // The host sends no scores with a login; they come back as SCORE_REFRESHED_NOTIFICATION.
        NbFBRefreshFriendsScore();
    }
}

void Leaderboard::onEnter()
{
    KDialog::onEnter();
    showTab(FRIENDS);
    game->playSound("UI_Button_7.mp3");
    playMusicWithCrossFadeEffect("Music Leaderboard.mp3");
}

void Leaderboard::onExit()
{
    // A dialog replaced by a newer one leaves without hide: the help button comes back all the same.
    if (shown) setInfoButtonVisible(true);
    KDialog::onExit();
    playMusicWithCrossFadeEffect("Music Title Screen.mp3");
}
