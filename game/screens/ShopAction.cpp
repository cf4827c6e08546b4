/*
 * Builds the item popup once and then reuses it for any item: show() stores the item's id, fits
 * the content to its state and runs the pop-in, and hide() runs the closing and reports why. The
 * shown flag is what both touch handlers ask, so it decides whether the popup reacts, whatever the
 * frame's animation is doing. A button press changes the game's stored state first and reports
 * afterwards through triggerEvent(), so the callback already sees the new state. The frame must
 * exist, since show() and hide() use it unchecked; other pictures and labels may be null and are
 * checked where they are used.
 */
#include "game/screens/ShopAction.h"

#include "game/app/KvoGame.h"
#include "game/ui/KvoLabel.h"
#include "game/ui/LineBreaks.h"
#include "game/ui/ScreenEvents.h"

#include "engine/actions/Actions.h"
#include "engine/core/Rect.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchListener.h"
#include "engine/platform/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

#include <new>

using namespace engine;

namespace {

constexpr std::uint8_t DIMMED_OPACITY = 102;
// Equals the three scale steps of the pop-in, 0.06 + 0.08 + 0.08 = 0.22, so the dimming ends
// together with the bounce. Change them together.
constexpr float POP_IN_SECONDS = 0.22f;
constexpr float CLOSE_SECONDS = 0.1f;

constexpr int IDLE_TRACK = 0;
// A track of its own lets the cheer play over the looping idle animation instead of replacing it.
constexpr int CHEER_TRACK = 1;
constexpr const char* DEFAULT_SKIN = "default";

// The rounded corners of the two stretched pictures stay whole.
const Rect FRAME_INSETS{48.0f, 48.0f, 24.0f, 24.0f};
const Rect EQUIP_BUTTON_INSETS{28.0f, 28.0f, 24.0f, 24.0f};
constexpr Color3B EQUIP_BUTTON_COLOR{237, 44, 82};
constexpr Color3B BLACK{0, 0, 0};
constexpr const char* EQUIP_CAPTION_NAME = "title";

// Returns null when the label cannot be made; callers check before placing it.
KvoLabel* makeLabel(const std::string& text, float size, const Color3B& color)
{
    KvoLabel* const label = KvoLabel::create(text, size, LABEL_TYPE_NEW_TTF);
    if (label != nullptr) label->setColor(color.r, color.g, color.b);
    return label;
}

// A white caption in the middle of a button.
void addCaption(Node* button, const std::string& text, float size, const char* name = nullptr)
{
    if (button == nullptr) return;
    KvoLabel* const caption = makeLabel(text, size, {255, 255, 255});
    if (caption == nullptr) return;
    caption->setNormalizedPosition({0.5f, 0.5f});
    // Only a caption that is looked up again later needs a name; arrangeItems() finds the equip
    // button's text this way.
    if (name != nullptr) caption->setName(name);
    button->addChild(caption);
}

// Takes null so that arrangeItems() can treat a button whose picture was missing like the others.
void showIf(Node* node, bool visible)
{
    if (node != nullptr) node->setVisible(visible);
}

void setText(KvoLabel* label, const std::string& text)
{
    if (label != nullptr) label->setString(text);
}

} // namespace

ShopAction::ShopAction() : game(KvoGame::getInstance()) {}

ShopAction::~ShopAction() = default;

ShopAction* ShopAction::createDialog()
{
    auto* const popup = new (std::nothrow) ShopAction();
    // The allocation does not throw, so popup may be null here; the && keeps init from being
    // called on it.
    if (autoreleaseIfInitialised(popup, popup && popup->Layer::init()) == nullptr) return nullptr;
    // Without its frame the popup has nothing to show; the release pool takes it back.
    return popup->initOptions() ? popup : nullptr;
}

bool ShopAction::initOptions()
{
    visibleHeight = Director::getInstance().getVisibleSize().height;
    shown = false;
    frameWidth = FRAME_WIDTH;
    // The height follows the screen while the width is fixed: a visible height of 1000 gives a
    // frame of 630 by 880.
    frameHeight = FRAME_HEIGHT_SHARE * visibleHeight;

    dimmingLayer = ColorLayer::create({0, 0, 0, 0});
    // Added before the frame, so it is drawn behind it. It starts fully transparent and only
    // show() darkens it.
    if (dimmingLayer != nullptr) addChild(dimmingLayer);

    frame = NineSliceSprite::createWithSpriteFrameName("btn-scale9-1.png", FRAME_INSETS);
    // The one picture the popup cannot do without: the other parts hang on the frame, and show()
    // and hide() animate it without a check.
    if (frame == nullptr) return false;
    frame->setPreferredSize({frameWidth, frameHeight});
    frame->setNormalizedPosition({0.5f, 0.46f});
    frame->setCascadeColorEnabled(false);
    addChild(frame);

    closeButton = Sprite::createWithSpriteFrameName("btn-close.png");
    if (closeButton != nullptr) {
        // Measured from the frame's lower left corner, so the button keeps its distance to the
        // upper right one: in a 630 by 880 frame it stands at (560, 820).
        closeButton->setPosition(frameWidth - 70.0f, frameHeight - 60.0f);
        closeButton->setColor(BLACK);
        frame->addChild(closeButton);
    }

    botPreview = SkeletonNode::create("spine/bot.skel", "spine/bot.atlas", 1.0f);
    if (botPreview != nullptr) {
        botPreview->setNormalizedPosition({0.5f, 0.66f});
        botPreview->setAnimation(IDLE_TRACK, "idle", true);
        frame->addChild(botPreview);
    }

    unlockButton = Sprite::createWithSpriteFrameName("btn-shop-unlock.png");
    if (unlockButton != nullptr) {
        unlockButton->setNormalizedPosition({0.5f, 0.2f});
        frame->addChild(unlockButton);
        addCaption(unlockButton, game->getLocalizedString("unlock"), 39.0f);
    }

    equipButton = NineSliceSprite::createWithSpriteFrameName("btn-scale9-3.png", EQUIP_BUTTON_INSETS);
    if (equipButton != nullptr) {
        equipButton->setPreferredSize({265.0f, 110.0f});
        equipButton->setColor(EQUIP_BUTTON_COLOR);
        // The same spot as the unlock button. arrangeItems() shows at most one of the two, so they
        // never overlap on screen.
        equipButton->setNormalizedPosition({0.5f, 0.2f});
        frame->addChild(equipButton);
        addCaption(equipButton, game->getLocalizedString("equip"), 45.0f, EQUIP_CAPTION_NAME);
    }

    getOrbsButton = Sprite::createWithSpriteFrameName("btn-get-coins.png");
    if (getOrbsButton != nullptr) {
        getOrbsButton->setNormalizedPosition({0.5f, 0.09f});
        frame->addChild(getOrbsButton);
        addCaption(getOrbsButton, game->getLocalizedString("get_orbs"), 22.0f);
    }

    // Starts empty; arrangeItems() writes the text each time the popup is shown.
    priceLabel = makeLabel("", 62.0f, BLACK);
    if (priceLabel != nullptr) {
        priceLabel->setAnchorPoint({0.5f, 0.5f});
        priceLabel->setPosition(frameWidth * 0.5f, frameHeight * 0.31f);
        frame->addChild(priceLabel);
        // The orb stands in the room the price's two leading spaces leave.
        priceOrb = SkeletonNode::create("spine/orb_ui.skel", "spine/orb_ui.atlas", 0.5f);
        if (priceOrb != nullptr) {
            priceOrb->setContentSize({57.0f, 57.0f});
            // A negative anchor lifts the orb: 0.67 of its 57 units puts its box about 38 units
            // above the label's lower edge. The content size set above is what this fraction is
            // taken of.
            priceOrb->setAnchorPoint({0.0f, -0.67f});
            priceOrb->setPosition(0.0f, 0.0f);
            priceOrb->setAnimation(0, "animation", true);
            // As a child of the label the orb moves with the price, but it has to be hidden
            // separately when there is no price to show.
            priceLabel->addChild(priceOrb);
        }
    }

    descriptionLabel = makeLabel("", 30.0f, BLACK);
    if (descriptionLabel != nullptr) {
        descriptionLabel->setNormalizedPosition({0.5f, 0.4f});
        frame->addChild(descriptionLabel);
    }
    return true;
}

void ShopAction::show(const std::string& id)
{
    // The skin of an item the bot lacks would leave the previous item on its head.
    if (botPreview != nullptr && !botPreview->setSkin(id)) botPreview->setSkin(DEFAULT_SKIN);
    // Set before any button can be pressed: the handlers and triggerEvent() work on this id, not
    // on a parameter.
    itemId = id;
    arrangeItems(id);
    // A popup reopened while it still closes starts its pop-in from where the closing got to.
    frame->stopAllActions();
    frame->runAction(Sequence::create({Show::create(), ScaleTo::create(0.06f, 1.05f), ScaleTo::create(0.08f, 0.95f),
                                       ScaleTo::create(0.08f, 1.0f)}));
    if (dimmingLayer != nullptr) {
        dimmingLayer->stopAllActions();
        dimmingLayer->runAction(FadeTo::create(POP_IN_SECONDS, DIMMED_OPACITY));
    }
    // The shield is made in addEvents(). A popup shown before it enters the scene has none yet,
    // and addEvents() then takes the state from the shown flag.
    if (shield) shield->setModal(true);
    shown = true;
}

void ShopAction::hide(EventType type, float delay)
{
    // Runs on the popup itself, not on the frame, so stopping the frame's actions here or in a
    // quick show() does not lose the report. It also does not wait for the delay: with EQUIP the
    // event goes out at the next step, while the frame closes only after 0.6 seconds.
    runAction(CallFunc::create([this, type] { triggerEvent(type); }));
    // A popup closed while it still pops in closes from where it got to, and stays undimmed.
    frame->stopAllActions();
    // The last step restores the full scale once the frame is hidden, so that the next pop-in
    // starts from 1 and not from 0. For EQUIP the frame is gone after 0.6 + 0.1 = 0.7 seconds.
    frame->runAction(Sequence::create({DelayTime::create(delay), ScaleTo::create(CLOSE_SECONDS, 0.0f), Hide::create(),
                                       ScaleTo::create(0.0f, 1.0f)}));
    if (dimmingLayer != nullptr) {
        dimmingLayer->stopAllActions();
        dimmingLayer->runAction(Sequence::create({DelayTime::create(delay), FadeTo::create(CLOSE_SECONDS, 0)}));
    }
    // Lifted at once, together with the shown flag, so the shop takes taps again while the frame
    // is still closing.
    if (shield) shield->setModal(false);
    shown = false;
}

void ShopAction::triggerEvent(EventType type)
{
    // The callback gets a copy of the id. If it called show() for another item, a reference to the
    // member would change under it.
    if (eventCallback) eventCallback(type, std::string(itemId));
    if ((type == EQUIP || type == UNLOCK) && botPreview != nullptr) {
        botPreview->setAnimation(CHEER_TRACK, "obtain orb", false);
    }
}

void ShopAction::arrangeItems(const std::string& id)
{
    // Being owned comes first, so an item the player has is never offered for sale, even if it is
    // purchasable. An item that is neither owned nor purchasable shows the placeholder price and
    // only the button for more orbs.
    const bool owned = game->isItemUnlocked(id);
    const bool forSale = !owned && game->isItemPurchasable(id);
    showIf(equipButton, owned);
    showIf(unlockButton, forSale);
    showIf(getOrbsButton, !owned);
    showIf(priceOrb, forSale);
    if (owned) {
        if (equipButton != nullptr) {
            // The caption is null if its label could not be made; the cast passes null on and
            // setText() ignores it.
            auto* const caption = dynamic_cast<KvoLabel*>(equipButton->getChildByName(EQUIP_CAPTION_NAME));
            const bool equipped = game->getEquipedItemName() == id;
            setText(caption, game->getLocalizedString(equipped ? "unequip" : "equip"));
        }
        setText(priceLabel, "");
    } else if (forSale) {
        // A price of 250 becomes two spaces and "250"; the spaces are the orb's room, so they
        // belong to the layout.
        setText(priceLabel, "  " + std::to_string(game->getShopItemPrice(id)));
    } else {
        setText(priceLabel, NOT_FOR_SALE_PRICE);
    }

    // An item without a description key clears the text, which would otherwise still be the
    // previous item's.
    const std::string descriptionKey = game->getShopDesKey(id);
    setText(descriptionLabel, descriptionKey.empty() ? "" : withLineBreaks(game->getLocalizedString(descriptionKey)));
}

void ShopAction::onEnter()
{
    Layer::onEnter();
    addEvents();
}

void ShopAction::addEvents()
{
    TouchListener* const listener = TouchListener::create();
    listener->setSwallowTouches(true);
    // One handler serves the popup and its buttons, because the current target is the node the
    // listener was added for. Returning true claims the touch, and as the listener swallows, the
    // nodes below do not get it. While the popup is not shown it returns false and lets the touch
    // through.
    listener->onTouchBegan = [this](const Touch& touch, Event& event) {
        const Node* const node = event.getCurrentTarget();
        return shown && node->isVisible() && isInsideNode(*node, touch.getLocation());
    };
    listener->onTouchEnded = [this](const Touch& touch, Event& event) { onDialogTouchEvent(touch, event); };
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    dispatcher.addEventListenerWithSceneGraphPriority(listener, this);
    for (Node* const button : {static_cast<Node*>(closeButton), static_cast<Node*>(unlockButton),
                               static_cast<Node*>(equipButton), static_cast<Node*>(getOrbsButton)}) {
        // A listener belongs to one node, so each button gets a clone with the same handlers.
        // Buttons lie above the popup in the scene graph and are therefore asked before it.
        if (button != nullptr) dispatcher.addEventListenerWithSceneGraphPriority(listener->clone(), button);
    }
    shield = TouchListener::create();
    // Brings the shield in line with a show() that came before the popup entered the scene.
    shield->setModal(shown);
    dispatcher.addEventListenerWithSceneGraphPriority(shield.get(), this);
}

void ShopAction::onDialogTouchEvent(const Touch& touch, Event& event)
{
    const Node* const node = event.getCurrentTarget();
    // A second finger lifted after the first one closed the popup or hid its button does nothing:
    // an item is never paid for twice.
    if (!shown || !node->isVisible() || !isInsideNode(*node, touch.getLocation())) return;
    if (node == closeButton) {
        hide(CLOSED, 0.0f);
    } else if (node == equipButton) {
        onEquipPressed();
    } else if (node == unlockButton) {
        onUnlockPressed();
    } else if (node == getOrbsButton) {
        hide(GET_ORBS, 0.0f);
    }
    // A touch beside the buttons is only kept from the shop below.
}

void ShopAction::onEquipPressed()
{
    // The button is a toggle: pressed on the worn item it takes it off, on another owned item it
    // puts that one on in place of the old.
    if (game->getEquipedItemName() == itemId) {
        game->setEquipedItemName("");
        hide(UNEQUIP, 0.0f);
    } else {
        game->setEquipedItemName(itemId);
        // The bot cheers first; the popup closes once it has.
        hide(EQUIP, EQUIP_CLOSE_DELAY);
    }
}

void ShopAction::onUnlockPressed()
{
    const int price = game->getShopItemPrice(itemId);
    // Nothing is changed when the orbs fall short. With a price of 100, 99 orbs lead to the offer
    // of more, and exactly 100 buy the item and leave 0.
    if (game->getOrbs() < price) {
        hide(GET_ORBS, 0.0f);
        return;
    }
    game->setItemUnlocked(itemId);
    game->addOrbs(-price, true);
    // Called directly and not through hide(), since the popup stays open. The unlock is stored
    // before this, so arrangeItems() below finds the item owned and swaps the unlock button for
    // the equip button.
    triggerEvent(UNLOCK);
    arrangeItems(itemId);
}
