/*
 * Shows seven day cells, pays today's reward once and then closes itself. init draws the cells and
 * chooses their look by comparing their day with today's: earlier ones get a veil and a tick,
 * today's pulses and can be tapped, later ones are faint. Tapping today's cell, the orb icon or
 * the count, or hiding the dialog, leads to claim, which sets claimed, redraws the cell as
 * collected, has the game pay and schedules hide. hide acts by that flag: unpaid, it calls claim
 * and returns; paid, it closes the dialog.
 */
#include "game/screens/DailyBonus.h"

#include "game/app/KvoGame.h"
#include "game/app/Notifications.h"
#include "game/screens/DialogContent.h"
#include "game/screens/GetOrbs.h"
#include "game/screens/HomeLayer.h"
#include "game/ui/KLayer.h"
#include "game/ui/KvoLabel.h"

#include "engine/actions/Actions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <initializer_list>
#include <new>
#include <vector>

using namespace engine;

namespace {

// Index of day 7, which stands alone in the bottom row; indexes run from 0 and days from 1.
constexpr int WIDE_CELL = 6;
constexpr Size CELL_SIZE{152.0f, 202.0f};
constexpr Size WIDE_CELL_SIZE{324.0f, 202.0f};
constexpr Size INNER_BOX_SIZE{118.0f, 141.0f};
constexpr Size WIDE_INNER_BOX_SIZE{289.0f, 141.0f};
constexpr Color3B CELL_COLOUR{57, 21, 32};
constexpr Color3B INNER_BOX_COLOUR{240, 234, 221};
constexpr Color3B REWARD_COLOUR{118, 28, 54};
constexpr Color3B ORBS_COLOUR{40, 17, 26};
// Insets of the two nine-slice pictures, which keep their round corners whole.
constexpr float CELL_INSET = 48.0f;
constexpr float INNER_BOX_INSET = 28.0f;
constexpr float SMALL_SCREEN_SCALE = 0.9f;
constexpr std::uint8_t FUTURE_DAY_OPACITY = 128;
constexpr std::uint8_t COLLECTED_OPACITY = 178;
constexpr float CLOSE_INSET = 50.0f;
constexpr float ORB_ICON_X = 480.0f;

constexpr const char* CELL_PICTURE = "btn-scale9-1.png";
constexpr const char* INNER_BOX_PICTURE = "btn-scale9-3.png";
constexpr const char* COIN = "daily-bonus-coin.png";
constexpr const char* COIN_GROUP = "daily-bonus-coin-grp.png";

// Today's cell breathes around its scale.
void pulse(Node& node, float scale)
{
    // ScaleTo sets an absolute scale, so the cell's own scale is multiplied in: at 0.9 the cell
    // swings between 0.927 and 0.873, a full breath taking two seconds.
    node.runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(1.0f, 1.03f * scale), ScaleTo::create(1.0f, 0.97f * scale)})));
}

Size cellSize(int index)
{
    return index == WIDE_CELL ? WIDE_CELL_SIZE : CELL_SIZE;
}

void addCoin(Node& innerBox, const char* frameName, const Vec2& fraction, float scale = 1.0f)
{
    if (Sprite* const coin = addPicture(innerBox, frameName, fraction)) {
        // Anchored at the bottom middle, so the fraction marks where the coin stands and a larger
        // scale grows it upward.
        coin->setAnchorPoint({0.5f, 0.0f});
        coin->setScale(scale);
    }
}

// Removes every child of the node but the ones with the tags.
void keepOnly(Node& node, std::initializer_list<int> tags)
{
    // Gathered first and removed afterwards, because removing a child while walking the children
    // would upset the loop.
    std::vector<Node*> gone;
    for (Node* child : node.getChildren()) {
        if (std::find(tags.begin(), tags.end(), child->getTag()) == tags.end()) gone.push_back(child);
    }
    for (Node* child : gone) node.removeChild(child, true);
}

} // namespace

DailyBonus* DailyBonus::createDialog(ColorLayer* layer, int day)
{
    auto* const dialog = new (std::nothrow) DailyBonus();
    return autoreleaseIfInitialised(dialog, dialog && dialog->init(layer, day));
}

bool DailyBonus::init(ColorLayer* layer, int dayOfStreak)
{
    // The day indexes the reward table: anything else is refused.
    if (dayOfStreak < 1 || dayOfStreak > DAYS) return false;
    if (!KDialog::init(layer)) return false;
    day = dayOfStreak;
    claimed = false;
    frame->setCascadeColorEnabled(false);

    Sprite* const close = addCloseButton(*frame, {frameWidth - CLOSE_INSET, frameHeight - CLOSE_INSET});
    addLabel(*frame, game->getLocalizedString("daily_bonus"), 67.0f, Color3B::black(), {0.5f, 0.85f});
    addLabel(*frame, game->getLocalizedString("daily_bonus_text"), 27.0f, Color3B::black(), {0.5f, 0.79f});

    for (int index = 0; index < DAYS; ++index) addCell(index);
    addOrbCounter();
    for (Node* const node : {static_cast<Node*>(close), frame->getChildByTag(TAG_ORB_ICON),
                             frame->getChildByTag(TAG_ORBS_LABEL)}) {
        if (node != nullptr) clickableNodes.pushBack(node);
    }
    return true;
}

void DailyBonus::addCell(int index)
{
    NineSliceSprite* const cell = addPanel(*frame, CELL_PICTURE, CELL_INSET, cellSize(index),
                                           {COLUMN_POSITIONS[index], ROW_POSITIONS[index]});
    if (cell == nullptr) return;
    cells[static_cast<std::size_t>(index)] = cell;
    cell->setColor(CELL_COLOUR);
    cell->setScale(cellScale());

    const int dayOfCell = index + 1;
    if (dayOfCell == day) {
        cell->setTag(TAG_TODAY);
        clickableNodes.pushBack(cell);
        cell->setScale(0.95f * cellScale());
        pulse(*cell, cellScale());
    }

    NineSliceSprite* const innerBox = addPanel(*cell, INNER_BOX_PICTURE, INNER_BOX_INSET,
                                               index == WIDE_CELL ? WIDE_INNER_BOX_SIZE : INNER_BOX_SIZE, {0.5f, 0.09f});
    if (innerBox != nullptr) {
        innerBox->setColor(INNER_BOX_COLOUR);
        innerBox->setTag(TAG_INNER_BOX);
        innerBox->setAnchorPoint({0.5f, 0.0f});
    }
    if (dayOfCell > day) {
        // Opacity passes down one level at a time: the cell and the inner box must both cascade,
        // or the coins and the reward text would stay solid.
        cell->setCascadeOpacityEnabled(true);
        if (innerBox != nullptr) innerBox->setCascadeOpacityEnabled(true);
        cell->setOpacity(FUTURE_DAY_OPACITY);
    }

    if (KvoLabel* const dayLabel = addLabel(*cell, game->getLocalizedString("day") + " " + std::to_string(dayOfCell),
                                            23.0f, Color3B::white(), {0.5f, 0.88f})) {
        dayLabel->setTag(TAG_DAY_LABEL);
    }
    if (innerBox == nullptr) return;
    if (KvoLabel* const reward = addLabel(*innerBox, "x " + std::to_string(DAY_BONUS[index]), 21.0f, REWARD_COLOUR,
                                          {0.5f, 0.14f})) {
        reward->setTag(TAG_REWARD_LABEL);
    }
    if (dayOfCell < day) {
        addCollectedMark(index);
    } else {
        addCoins(*innerBox, index);
    }
}

// Days 1 to 3 show one coin, days 4 to 6 a group, and day 7 two groups with a coin at 1.2 times
// its size between them.
void DailyBonus::addCoins(Node& innerBox, int index) const
{
    if (index < 3) {
        addCoin(innerBox, COIN, {0.5f, 0.33f});
    } else if (index < WIDE_CELL) {
        addCoin(innerBox, COIN_GROUP, {0.5f, 0.33f});
    } else {
        addCoin(innerBox, COIN_GROUP, {0.22f, 0.33f});
        addCoin(innerBox, COIN, {0.5f, 0.4f}, 1.2f);
        addCoin(innerBox, COIN_GROUP, {0.76f, 0.33f});
    }
}

// The veil is a child of the frame, not of the cell, so the cell's place, size and scale are set
// on it again. The result is null when the cell or the panel picture is missing; the tick is added
// even without a veil.
Node* DailyBonus::addCollectedMark(int index)
{
    Node* const cell = cells[static_cast<std::size_t>(index)];
    if (cell == nullptr) return nullptr;
    NineSliceSprite* const overlay = addPanel(*frame, CELL_PICTURE, CELL_INSET, cellSize(index),
                                              {COLUMN_POSITIONS[index], ROW_POSITIONS[index]});
    if (overlay != nullptr) {
        overlay->setColor(Color3B::white());
        overlay->setScale(cellScale());
        overlay->setOpacity(COLLECTED_OPACITY);
    }
    if (Node* const innerBox = cell->getChildByTag(TAG_INNER_BOX)) {
        if (Sprite* const tick = addPicture(*innerBox, "daily-bonus-tick.png", {0.5f, 0.35f})) {
            tick->setAnchorPoint({0.5f, 0.0f});
            // Over the white overlay, which is drawn after the cell.
            tick->setGlobalZOrder(1.0f);
        }
    }
    return overlay;
}

void DailyBonus::addOrbCounter()
{
    // In the frame's own coordinates its top edge is at frameHeight. With 1000 visible points, a
    // frame 800 high centred at 500 leaves 100 above it, and half of that gives y = 850.
    const float frameY = frame->getPositionY();
    // Midway between the frame's top edge and the top of the screen.
    const float y = frameHeight + (visibleSize.height - frameY - frameHeight / 2.0f) / 2.0f;
    float labelX = ORB_ICON_X;
    if (Sprite* const orb = Sprite::createWithSpriteFrameName("orb.png")) {
        orb->setTag(TAG_ORB_ICON);
        orb->setPosition(ORB_ICON_X, y);
        frame->addChild(orb);
        // For an orb 50 points wide the text starts at 480 + 30 = 510, 5 points past the picture's
        // right edge; without the picture it starts at 480.
        labelX += 0.6f * orb->getContentSize().width;
    }
    if (KvoLabel* const orbs = KvoLabel::create(std::to_string(game->getOrbs()), 34.0f, LABEL_TYPE_NEW_TTF)) {
        orbs->setColor(ORBS_COLOUR.r, ORBS_COLOUR.g, ORBS_COLOUR.b);
        orbs->setAnchorPoint({0.0f, 0.5f});
        orbs->setName(ORBS_LABEL_NAME);
        orbs->setTag(TAG_ORBS_LABEL);
        orbs->setPosition(labelX, y);
        frame->addChild(orbs);
    }
}

float DailyBonus::cellScale() const
{
    return game->getScreenType() == SCREEN_4_3 ? SMALL_SCREEN_SCALE : 1.0f;
}

Node* DailyBonus::getCell(int dayOfStreak) const
{
    if (dayOfStreak < 1 || dayOfStreak > DAYS) return nullptr;
    return cells[static_cast<std::size_t>(dayOfStreak - 1)];
}

// Does not test claimed itself: the callers do, and a call without that test would ask the game to
// pay again.
void DailyBonus::claim()
{
    // Set first: nothing that the payment triggers can pay a second time.
    claimed = true;
    Node* const today = getCell(day);
    if (today != nullptr) {
        // Clears the coins before addCollectedMark adds the tick, which has no kept tag and would
        // be removed with them.
        keepOnly(*today, {TAG_INNER_BOX, TAG_DAY_LABEL});
        if (Node* const innerBox = today->getChildByTag(TAG_INNER_BOX)) keepOnly(*innerBox, {TAG_REWARD_LABEL});
    }
    // The veil goes on breathing with today's cell, so that the cell's dark rim never shows round it.
    if (Node* const veil = addCollectedMark(day - 1); veil != nullptr && today != nullptr) {
        // The veil starts from the cell's present scale and both pulses begin together, which
        // keeps them in step; the cell's old pulse is stopped first so that two do not run on it
        // at once.
        veil->setScale(today->getScale());
        today->stopAllActions();
        pulse(*today, cellScale());
        pulse(*veil, cellScale());
    }
    game->claimDailyBonus();
    game->playSound("Purchase_1.2.mp3");
    // By then claimed is true, so this hide goes through to closing instead of paying.
    runAction(Sequence::create({DelayTime::create(CLOSE_DELAY), CallFunc::create([this] { hide(); })}));
}

void DailyBonus::show()
{
    KDialog::show();
    setHelpButtonVisible(false);
}

void DailyBonus::hide()
{
    // The first call pays and returns; the delayed call from claim comes back here to close. A tap
    // on the close button in between finds claimed set and goes straight on to KDialog::hide.
    if (!claimed) {
        claim();
        return;
    }
    KDialog::hide();
    setHelpButtonVisible(true);
}

void DailyBonus::onEventClick(int clickTag)
{
    switch (clickTag) {
    case TAG_CLOSE:
        hide();
        break;
    case TAG_TODAY:
        if (!claimed) claim();
        break;
    case TAG_ORB_ICON:
    case TAG_ORBS_LABEL: {
        // The get-orbs dialog takes this one's place at once: today's reward is paid on the way.
        if (!claimed) claim();
        Node* const screen = colorLayer->getParent();
        auto* const fading = screen != nullptr ? dynamic_cast<ColorLayer*>(screen->findDescendantByName(KLayer::FADING_LAYER_NAME)) : nullptr;
        // The reward has been paid by now even if the screen has no such layer; then no further
        // dialog opens.
        if (fading == nullptr) break;
        if (GetOrbs* const dialog = GetOrbs::createDialog(fading)) dialog->show();
        break;
    }
    default:
        break;
    }
}

Node* DailyBonus::getMainButton() const
{
    return getClickableNode(claimed ? TAG_CLOSE : TAG_TODAY);
}

void DailyBonus::onEventNotification(const std::string& notification)
{
    if (notification != ORBS_CHANGED_NOTIFICATION) return;
    if (auto* const orbs = dynamic_cast<KvoLabel*>(frame->getChildByName(ORBS_LABEL_NAME))) {
        orbs->setString(std::to_string(game->getOrbs()));
    }
}

void DailyBonus::onEnter()
{
    KDialog::onEnter();
    game->playSound("UI_Button_7.mp3");
}

void DailyBonus::onExit()
{
    KDialog::onExit();
    setHelpButtonVisible(true);
}

void DailyBonus::setHelpButtonVisible(bool shownAgain) const
{
    const Node* const screen = colorLayer->getParent();
    if (screen == nullptr) return;
    // Looked up by name on each call, so a screen without a help button is simply left as it is.
    if (Node* const help = screen->findDescendantByName(HomeLayer::HELP_BUTTON_NAME)) help->setVisible(shownAgain);
}
