#pragma once

#include "game/screens/ShopAction.h"
#include "game/ui/KLayer.h"

#include <string>

class KvoLabel;

namespace engine {
class Layer;
class Scene;
class Sprite;
class TouchableImage;
} // namespace engine

// The shop: the first fifteen accessories of the catalogue in five rows of three, each frame showing
// whether the item is locked (half transparent), special (a star), not for sale (a question mark)
// or worn (the equipped marker at its top-left corner). A tap on a frame opens the item popup; the
// orb counter at the top right opens the get-orbs dialog. A scene of its own, left for a new home
// screen by the close button or the back key.
class ShopScene : public KLayer {
public:
    enum Tag {
        TAG_CLOSE = 0,
        TAG_ORBS_LABEL = 1,
        // The dialogs that pay orbs find the counter by this tag.
        TAG_ORB_ICON = 1000,
    };
    static constexpr int ROWS = 5;
    static constexpr int COLUMNS = 3;
    static constexpr int POPUP_Z_ORDER = 7;
    static constexpr float MARKER_OFFSET_UNIT = 177.0f;

    // A new scene holding the screen.
    static engine::Scene* createScene();

    ~ShopScene() override;

    bool init() override;
    void onEnter() override;
    using KLayer::onEventClick;
    void onEventClick(int tag) override;
    void onEventNotification(const std::string& name) override;
    void onBackButtonPressed() override;

    // Opens the popup for the item, making it on the first call.
    void showShopActionDialog(const std::string& itemId);
    // What the popup reports.
    void shopActionCallback(ShopAction::EventType type, const std::string& itemId);
    void onItemEquipped(const std::string& itemId);
    void onItemUnequipped(const std::string& itemId);
    void onItemUnlocked(const std::string& itemId);

    engine::Layer* getContentLayer() const { return contentLayer; }
    // The item's frame on the grid (named with the item's id), or null.
    engine::TouchableImage* getItemFrame(const std::string& itemId) const;
    engine::Sprite* getEquippedMarker() const { return equippedMarker; }
    KvoLabel* getOrbsLabel() const { return orbsLabel; }
    // Null until the first tap on an item.
    ShopAction* getPopup() const { return popup; }

protected:
    ShopScene();

private:
    void addHeader();
    void addItemFrame(int row, int column);
    // At the frame's top-left corner, the offset growing with the frame's scale.
    void placeEquippedMarker(const engine::Node& frame);
    void openGetOrbs();

    KvoLabel* orbsLabel = nullptr;
    ShopAction* popup = nullptr;
    engine::TouchableImage* lastTappedFrame = nullptr;
    engine::Layer* contentLayer = nullptr;
    engine::Sprite* equippedMarker = nullptr;
    const float markerOffsetUnit = MARKER_OFFSET_UNIT;
};
