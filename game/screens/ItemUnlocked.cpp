/*
 * Builds the dialog that announces a newly unlocked accessory, with its picture and a button to
 * the shop. createDialog hands the item id to init, which resizes the frame and fills it from the
 * title down. Any picture or label that cannot be made is left out and the rest still works. The
 * buttons carry tags, by which onEventClick either hides the dialog or replaces the scene with the
 * shop.
 */
#include "game/screens/ItemUnlocked.h"

#include "game/app/KvoGame.h"
#include "game/screens/ShopScene.h"
#include "game/ui/KvoLabel.h"
#include "game/ui/LineBreaks.h"

#include "engine/platform/Director.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"

#include <new>

using namespace engine;

namespace {

constexpr float FRAME_HEIGHT_SHARE = 0.7f;
// The close button stands this far in from the frame's right and top edges.
constexpr float CLOSE_BUTTON_INSET = 60.0f;
// The least tall screens draw the bot smaller.
constexpr float SHORT_SCREEN_PICTURE_SCALE = 0.85f;
constexpr float TEXT_ABOVE_BUTTON_GAP = 10.0f;

KvoLabel* makeLabel(const std::string& text, float size, const Color3B& color)
{
    KvoLabel* const label = KvoLabel::create(text, size, LABEL_TYPE_NEW_TTF);
    if (label != nullptr) label->setColor(color.r, color.g, color.b);
    return label;
}

// On the least tall screens the text's two lines would reach into the button below them: they move
// up until a small gap parts them.
void keepAbove(Node& text, const Node& button)
{
    // Both bounding boxes are compared directly, so the two nodes must share a parent. With the
    // button's top at 150 the text may start at 160; a text whose bottom is at 140 moves up by 20,
    // and one already higher stays where it is.
    const float lowest = button.getBoundingBox().getMaxY() + TEXT_ABOVE_BUTTON_GAP;
    const float bottom = text.getBoundingBox().getMinY();
    if (bottom < lowest) text.setPositionY(text.getPositionY() + lowest - bottom);
}

} // namespace

ItemUnlocked* ItemUnlocked::createDialog(ColorLayer* layer, const std::string& itemId)
{
    auto* const dialog = new (std::nothrow) ItemUnlocked();
    return autoreleaseIfInitialised(dialog, dialog && dialog->init(layer, itemId));
}

ItemUnlocked::~ItemUnlocked() = default;

bool ItemUnlocked::init(ColorLayer* layer, const std::string& itemId)
{
    if (!KDialog::init(layer)) return false;
    // The new height must be set before anything is placed, as the close button's position is
    // worked out from it. A visible height of 1000 gives a frame of 700.
    frameHeight = FRAME_HEIGHT_SHARE * visibleSize.height;
    frame->setPreferredSize({frameWidth, frameHeight});

    Sprite* const closeButton = Sprite::createWithSpriteFrameName("btn-close.png");
    if (closeButton != nullptr) {
        closeButton->setColor({0, 0, 0});
        closeButton->setPosition(frameWidth - CLOSE_BUTTON_INSET, frameHeight - CLOSE_BUTTON_INSET);
        closeButton->setTag(TAG_CLOSE);
        frame->addChild(closeButton);
    }

    if (KvoLabel* const title = makeLabel(game->getLocalizedString("woo"), 70.0f, {237, 46, 83})) {
        title->setNormalizedPosition({0.5f, 0.85f});
        frame->addChild(title);
    }

    // The id is part of the file name: "moundhat" asks for "bot-moundhat.png". An id without such
    // a picture gives a dialog with text and buttons only.
    if (Sprite* const picture = Sprite::create("bot-" + itemId + ".png")) {
        picture->setNormalizedPosition({0.5f, 0.53f});
        if (game->getScreenType() == SCREEN_4_3) picture->setScale(SHORT_SCREEN_PICTURE_SCALE);
        frame->addChild(picture);
    }

    const std::string text = withLineBreaks(game->getLocalizedString("you_unlocked_new_accessory"));
    KvoLabel* const announcement = makeLabel(text, 40.0f, {83, 22, 43});
    if (announcement != nullptr) {
        announcement->setNormalizedPosition({0.5f, 0.21f});
        frame->addChild(announcement);
    }

    Sprite* const shopButton = Sprite::createWithSpriteFrameName("btn-goto-shop.png");
    if (shopButton != nullptr) {
        shopButton->setNormalizedPosition({0.5f, 0.11f});
        shopButton->setTag(TAG_GO_TO_SHOP);
        frame->addChild(shopButton);
        if (KvoLabel* const caption = makeLabel(game->getLocalizedString("check_out_in_shop"), 30.0f, {255, 255, 255})) {
            caption->setNormalizedPosition({0.5f, 0.5f});
            shopButton->addChild(caption);
        }
        // This runs once both nodes are in the frame and the text is set, since the check depends
        // on the final size and place of each.
        if (announcement != nullptr) keepAbove(*announcement, *shopButton);
        clickableNodes.pushBack(shopButton);
    }
    if (closeButton != nullptr) clickableNodes.pushBack(closeButton);
    return true;
}

void ItemUnlocked::onEnter()
{
    KDialog::onEnter();
    // Played on entering rather than in init, so a dialog that is made but never shown stays
    // silent.
    game->playSound("UI_Button_7.mp3");
}

void ItemUnlocked::onEventClick(int clickTag)
{
    switch (clickTag) {
    case TAG_CLOSE:
        hide();
        break;
    case TAG_GO_TO_SHOP:
        // The whole scene goes, the dialog with it: no closing animation.
        Director::getInstance().replaceScene(ShopScene::createScene());
        break;
    default:
        break;
    }
}
