/*
 * Lays out a grid of item frames under a header and keeps it in step with what the item popup
 * reports. A tap on a frame opens the popup, made at the first tap and then reused, and its events
 * come back through shopActionCallback(), which moves the marker, brightens a bought frame or
 * opens the orb dialog. Frames carry the item's id as their name, and this is how a report finds
 * its frame again. The header has to be built before the grid, because placing the frame of the
 * worn item moves the marker made there.
 */
#include "game/screens/ShopScene.h"

#include "game/app/KvoGame.h"
#include "game/app/Notifications.h"
#include "game/gameplay/GamePlayScene.h"
#include "game/screens/GetOrbs.h"
#include "game/ui/KvoLabel.h"

#include "engine/actions/Actions.h"
#include "engine/platform/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/widgets/TouchableImage.h"

#include <new>

using namespace engine;

namespace {

constexpr Color4B SCREEN_COLOR{239, 233, 220, 255};
// Lifts the orb counter over the popup and its dimming, so the player still sees the balance while
// looking at a price.
constexpr float COUNTER_GLOBAL_Z = 8.0f;
// The least tall screens draw the frames and the marker smaller.
constexpr float SHORT_SCREEN_SCALE = 0.93f;
// About half of 255; onItemUnlocked() sets the full value again.
constexpr std::uint8_t LOCKED_OPACITY = 128;
constexpr const char* ANIMATED_ORB_ITEM = "chefhat";

// The grid's frames as fractions of the content layer: the top-left one and the steps between.
constexpr float GRID_LEFT = 0.22f;
// With the steps below, the columns stand at 0.22, 0.49 and 0.76 of the width, and the rows at
// 0.82, 0.64, 0.46, 0.28 and 0.10 of the height.
constexpr float GRID_TOP = 0.82f;
constexpr float COLUMN_STEP = 0.27f;
constexpr float ROW_STEP = 0.18f;
// The marker's offset from a frame's centre, in marker offset units.
constexpr float MARKER_LEFT = 0.23f;
// At scale 1 the unit of 177 puts the marker about 41 units left of the frame's centre and 85
// above it; at scale 0.93 this is about 38 and 79.
constexpr float MARKER_UP = 0.48f;

// A picture of the sheets; a missing one is an empty sprite, in its place but drawn as nothing.
Sprite* sheetPicture(const std::string& name)
{
    // The header uses the result without a check, which is why a missing picture is replaced and
    // not passed on as null.
    Sprite* const picture = Sprite::createWithSpriteFrameName(name);
    return picture != nullptr ? picture : Sprite::create();
}

void replaceRunningScene(Scene* scene)
{
    Director::getInstance().replaceScene(scene);
}

} // namespace

Scene* ShopScene::createScene()
{
    Scene* const scene = Scene::create();
    if (scene == nullptr) return nullptr;
    auto* const screen = new (std::nothrow) ShopScene();
    // If the screen cannot be set up, the caller still gets a scene, only an empty one. Null means
    // that the scene itself could not be made.
    if (autoreleaseIfInitialised(screen, screen && screen->init()) != nullptr) scene->addChild(screen);
    return scene;
}

ShopScene::ShopScene() = default;

ShopScene::~ShopScene() = default;

bool ShopScene::init()
{
    if (!initWithColor(SCREEN_COLOR)) return false;
    contentLayer = Layer::create();
    if (contentLayer == nullptr) return false;
    // Centred, so that the entry bounce grows from the middle of the screen.
    contentLayer->setIgnoreAnchorPointForPosition(false);
    contentLayer->setPosition(visibleSize.width / 2.0f, visibleSize.height / 2.0f);
    addChild(contentLayer);
    // Comes before the loop: addItemFrame() uses the marker unchecked when it meets the worn item.
    addHeader();
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) addItemFrame(row, column);
    }
    game->checkAllItemsUnlocked();
    return true;
}

void ShopScene::addHeader()
{
    const float w = visibleSize.width;
    const float h = visibleSize.height;

    Sprite* const closeButton = sheetPicture("btn-close.png");
    closeButton->setColor({0, 0, 0});
    closeButton->setPosition(0.93f * w, 0.96f * h);
    // The tag is what onEventClick() switches on; the back key sends the same one.
    closeButton->setTag(TAG_CLOSE);
    contentLayer->addChild(closeButton);

    if (KvoLabel* const title = KvoLabel::create(game->getLocalizedString("shop"), 75.0f, LABEL_TYPE_NEW_TTF)) {
        title->setAnchorPoint({0.0f, 0.5f});
        title->setColor(0, 0, 0);
        title->setNormalizedPosition({0.11f, 0.95f});
        contentLayer->addChild(title);
    }

    Sprite* const orbIcon = sheetPicture("orb.png");
    orbIcon->setNormalizedPosition({0.72f, 0.93f});
    orbIcon->setTag(TAG_ORB_ICON);
    orbIcon->setGlobalZOrder(COUNTER_GLOBAL_Z);
    contentLayer->addChild(orbIcon);

    orbsLabel = KvoLabel::create(std::to_string(game->getOrbs()), 34.0f, LABEL_TYPE_NEW_TTF);
    if (orbsLabel != nullptr) {
        orbsLabel->setAnchorPoint({0.0f, 0.5f});
        orbsLabel->setColor(0, 0, 0);
        // Relative to the icon, whose child the label is: 1.2 starts the number a fifth of the
        // icon's width to the right of it. With the anchor at the left edge, longer numbers grow
        // away from the icon.
        orbsLabel->setNormalizedPosition({1.2f, 0.5f});
        // Set on the number as well as on the icon, so that both parts of the counter are drawn
        // above the popup.
        orbsLabel->setGlobalZOrder(COUNTER_GLOBAL_Z);
        orbsLabel->setTag(TAG_ORBS_LABEL);
        orbIcon->addChild(orbsLabel);
    }

    equippedMarker = sheetPicture("shop-equip.png");
    // Stays hidden until a worn item is met while the grid is filled, or until one is equipped.
    equippedMarker->setVisible(false);
    if (game->getScreenType() == SCREEN_4_3) equippedMarker->setScale(SHORT_SCREEN_SCALE);
    // The frames are added later with order 0; order 1 keeps the marker in front of them.
    contentLayer->addChild(equippedMarker, 1);

    // The icon and the number are both registered, and onEventClick() gives their two tags the
    // same action, so the whole counter works as one button.
    clickableNodes.pushBack(closeButton);
    clickableNodes.pushBack(orbIcon);
    if (orbsLabel != nullptr) clickableNodes.pushBack(orbsLabel);
}

void ShopScene::addItemFrame(int row, int column)
{
    // Counts row by row: row 2, column 1 is item 3 * 2 + 1 = 7, and the last frame is item 14.
    const std::string id = game->getShopItemName(COLUMNS * row + column);
    // A catalogue too short for the grid leaves the rest of it empty.
    if (id.empty()) return;
    TouchableImage* const frame = TouchableImage::create("shop-item-frame.png", PictureSource::SPRITE_FRAME);
    if (frame == nullptr) return;
    if (game->getScreenType() == SCREEN_4_3) frame->setScale(SHORT_SCREEN_SCALE);
    // Passes the frame's opacity to its children, so a locked item's picture and badge fade along
    // with the frame.
    frame->setCascadeOpacityEnabled(true);
    // The name is the link from id to frame: the tap handler, getItemFrame() and onItemUnlocked()
    // rely on it.
    frame->setName(id);
    frame->setNormalizedPosition({GRID_LEFT + COLUMN_STEP * static_cast<float>(column),
                                  GRID_TOP - ROW_STEP * static_cast<float>(row)});
    contentLayer->addChild(frame);
    frame->setTouchEnabled(true);
    frame->setTouchCallback([this, frame](Widget*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED) return;
        showShopActionDialog(frame->getName());
        // Remembered for the marker. Setting it after the popup opens is early enough, since an
        // equip report needs a further press on the popup.
        lastTappedFrame = frame;
    });

    const bool unlocked = game->isItemUnlocked(id);
    if (!unlocked) frame->setOpacity(LOCKED_OPACITY);

    const Size& size = frame->getContentSize();
    Node* picture = nullptr;
    if (id == ANIMATED_ORB_ITEM) {
        SkeletonNode* const orb = SkeletonNode::create("spine/orb_ui.skel", "spine/orb_ui.atlas", 0.6f);
        if (orb != nullptr) orb->setAnimation(0, "animation", true);
        picture = orb;
    } else {
        picture = Sprite::createWithSpriteFrameName(id + ".png");
    }
    if (picture != nullptr) {
        // The centre in the frame's own unscaled units; the frame's scale then applies to the
        // picture too.
        picture->setPosition(size.width / 2.0f, size.height / 2.0f);
        frame->addChild(picture);
    }

    const char* badge = nullptr;
    // A frame has one badge at most, and the star wins: a special item that is not for sale gets
    // no question mark. An item that is already unlocked never gets the question mark.
    if (game->isItemSpecial(id)) {
        badge = "shop-star.png";
    } else if (!game->isItemPurchasable(id) && !unlocked) {
        badge = "shop-quemark.png";
    }
    if (badge != nullptr) {
        if (Sprite* const corner = Sprite::createWithSpriteFrameName(badge)) {
            corner->setNormalizedPosition({0.76f, 0.98f});
            frame->addChild(corner);
        }
    }

    if (game->getEquipedItemName() == id) {
        placeEquippedMarker(*frame);
        equippedMarker->setVisible(true);
    }
}

void ShopScene::placeEquippedMarker(const Node& frame)
{
    // The frames stand at their fraction of the full-screen content layer.
    const float offset = markerOffsetUnit * frame.getScale();
    equippedMarker->setPosition(frame.getPositionX() - MARKER_LEFT * offset, frame.getPositionY() + MARKER_UP * offset);
}

void ShopScene::onEnter()
{
    KLayer::onEnter();
    game->playSound("UI_Button_14.mp3");
    playMusicWithCrossFadeEffect("Music Shop.mp3");
    // Bounces the content layer only. The popup is a child of the screen itself and so keeps out
    // of this movement.
    contentLayer->runAction(
        Sequence::create({ScaleTo::create(0.06f, 1.05f), ScaleTo::create(0.08f, 0.95f), ScaleTo::create(0.08f, 1.0f)}));
}

TouchableImage* ShopScene::getItemFrame(const std::string& itemId) const
{
    // Null both for an unknown id and for a child of that name that is not a touchable picture.
    return dynamic_cast<TouchableImage*>(contentLayer->getChildByName(itemId));
}

void ShopScene::onEventClick(int clickTag)
{
    switch (clickTag) {
    case TAG_CLOSE:
        replaceRunningScene(GamePlayScene::createScene(SHOW_HOME));
        break;
    case TAG_ORBS_LABEL:
    case TAG_ORB_ICON:
        openGetOrbs();
        break;
    default:
        break;
    }
}

void ShopScene::onEventNotification(const std::string& notification)
{
    // The number is read afresh from the game, so the label shows the current total however many
    // changes came before.
    if (notification == ORBS_CHANGED_NOTIFICATION && orbsLabel != nullptr) orbsLabel->setString(std::to_string(game->getOrbs()));
}

void ShopScene::onBackButtonPressed()
{
    // Asks the popup's shown flag, so a second press while the popup is still closing already
    // leaves the shop.
    if (popup != nullptr && popup->isVisible()) {
        popup->hide(ShopAction::CLOSED, 0.0f);
    } else {
        onEventClick(TAG_CLOSE);
    }
}

void ShopScene::showShopActionDialog(const std::string& itemId)
{
    // A failed attempt leaves the pointer null, so the next tap tries again.
    if (popup == nullptr) {
        popup = ShopAction::createDialog();
        // Without its popup the shop still shows its grid; the tap opens nothing.
        if (popup == nullptr) return;
        popup->setEventCallback(
            [this](ShopAction::EventType type, const std::string& item) { shopActionCallback(type, item); });
        // Order 7 puts the popup above the content layer. It is added before show(), so in a
        // running scene its touch listeners exist by then.
        addChild(popup, POPUP_Z_ORDER);
    }
    popup->show(itemId);
}

void ShopScene::shopActionCallback(ShopAction::EventType type, const std::string& itemId)
{
    switch (type) {
    case ShopAction::EQUIP:
        onItemEquipped(itemId);
        break;
    case ShopAction::UNEQUIP:
        onItemUnequipped(itemId);
        break;
    case ShopAction::UNLOCK:
        onItemUnlocked(itemId);
        break;
    case ShopAction::GET_ORBS:
        openGetOrbs();
        break;
    // Closing without a change needs no work: the marker, the frames and the orbs are as they
    // were.
    case ShopAction::CLOSED:
        break;
    }
}

void ShopScene::onItemEquipped(const std::string&)
{
    // The marker follows the frame tapped last, not the id. As there is a single marker, moving it
    // also takes it off the item worn before.
    if (lastTappedFrame != nullptr) {
        placeEquippedMarker(*lastTappedFrame);
        equippedMarker->setVisible(true);
    }
    game->playSound("Extra_Select_4.mp3");
}

void ShopScene::onItemUnequipped(const std::string&)
{
    equippedMarker->setVisible(false);
}

void ShopScene::onItemUnlocked(const std::string& itemId)
{
    // No badge has to go: the popup sells purchasable items only, and these have no question mark.
    // A star stays.
    if (Node* const frame = contentLayer->getChildByName(itemId)) frame->setOpacity(255);
    game->playSound({"Wee_2.mp3", "Extra_Select_4.mp3"}, true);
    // The second sound comes one second after the first. The action runs on this screen, so the
    // captured pointer is not used after the screen is gone.
    runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([this] {
                                    game->playSound({"Purchase_1.2.mp3", "Purchase_2.2.mp3"});
                                })}));
}

void ShopScene::openGetOrbs()
{
    if (GetOrbs* const dialog = GetOrbs::createDialog(fadingLayer)) dialog->show();
}
