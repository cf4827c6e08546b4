#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"

#include <functional>
#include <string>

class KvoGame;
class KvoLabel;

namespace engine {
class ColorLayer;
class Event;
class NineSliceSprite;
class SkeletonNode;
class Sprite;
class Touch;
class TouchListener;
} // namespace engine

// The shop's item popup: the bot wearing the item, its price or locked state, its description, and
// the buttons that fit the item: unlock with orbs, equip or unequip, get more orbs. It stores what
// the player does (unlocks, the equipped item, orbs) and reports each outcome through one callback.
// Not a dialog of the screen's fading layer: the shop makes one, keeps it as a child for its whole
// life and shows and hides it any number of times. While shown it takes every touch of the screen,
// and nothing of the shop under it takes a tap, the orb counter lifted above it included.
class ShopAction : public engine::Layer {
public:
    enum EventType {
        // Closed without a change (close button, back key).
        CLOSED = 0,
        EQUIP = 1,
        UNEQUIP = 2,
        // Bought with orbs; the popup stays open, now showing the owned item.
        UNLOCK = 3,
        // The player wants more orbs, or had too few for the price.
        GET_ORBS = 4,
    };
    using EventCallback = std::function<void(EventType type, const std::string& itemId)>;

    static constexpr float FRAME_WIDTH = 630.0f;
    static constexpr float FRAME_HEIGHT_SHARE = 0.88f;
    static constexpr float EQUIP_CLOSE_DELAY = 0.6f;
    static constexpr const char* NOT_FOR_SALE_PRICE = "? ? ?";

    // Null when the layer cannot be made.
    static ShopAction* createDialog();

    ~ShopAction() override;

    // Builds the frame and its content; createDialog calls it. False when the frame's picture is
    // missing.
    bool initOptions();

    // Dresses the bot in the item, fits the content to the item's state and pops the frame in.
    void show(const std::string& itemId);
    // Reports the event at the next step of the actions, and closes after `delay` seconds.
    void hide(EventType type, float delay);
    // True from show until hide: a closing popup is no longer visible in this sense.
    bool isVisible() const { return shown; }

    // The callback gets the event; equipping and unlocking also cheer on the bot.
    void triggerEvent(EventType type);
    // Buttons, price and description for the item's state: owned, for sale or not for sale.
    void arrangeItems(const std::string& itemId);

    void setEventCallback(EventCallback callback) { eventCallback = std::move(callback); }

    void onEnter() override;

    const std::string& getItemId() const { return itemId; }
    engine::NineSliceSprite* getFrame() const { return frame; }
    engine::ColorLayer* getDimmingLayer() const { return dimmingLayer; }
    engine::Sprite* getCloseButton() const { return closeButton; }
    engine::Sprite* getUnlockButton() const { return unlockButton; }
    engine::NineSliceSprite* getEquipButton() const { return equipButton; }
    engine::Sprite* getGetOrbsButton() const { return getOrbsButton; }
    engine::SkeletonNode* getBotPreview() const { return botPreview; }
    engine::SkeletonNode* getPriceOrb() const { return priceOrb; }
    KvoLabel* getPriceLabel() const { return priceLabel; }
    KvoLabel* getDescriptionLabel() const { return descriptionLabel; }

protected:
    ShopAction();

private:
    // The touch listeners of the popup and of its buttons, made when the popup enters the scene.
    void addEvents();
    void onDialogTouchEvent(const engine::Touch& touch, engine::Event& event);
    void onEquipPressed();
    void onUnlockPressed();

    KvoGame* const game;
    engine::ColorLayer* dimmingLayer = nullptr;
    engine::Sprite* closeButton = nullptr;
    engine::NineSliceSprite* frame = nullptr;
    engine::NineSliceSprite* equipButton = nullptr;
    engine::Sprite* unlockButton = nullptr;
    engine::Sprite* getOrbsButton = nullptr;
    float frameHeight = 0.0f;
    float frameWidth = FRAME_WIDTH;
    float visibleHeight = 0.0f;
    bool shown = false;
    EventCallback eventCallback;
    engine::SkeletonNode* botPreview = nullptr;
    engine::SkeletonNode* priceOrb = nullptr;
    KvoLabel* priceLabel = nullptr;
    KvoLabel* descriptionLabel = nullptr;
    std::string itemId;
    // The modal listener that keeps the shop inert from show to hide.
    engine::RefPtr<engine::TouchListener> shield;
};
