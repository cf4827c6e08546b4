/*
 * Builds a dialog with a picture on a dark disc, a message below it and one close button. Every
 * child is created and checked before the first is added, so a missing image or font makes init
 * fail with none of them in the frame. Clicks arrive as tags, and the close tag hides the dialog.
 */
#include "game/ui/NoVideo.h"

#include "game/app/KvoGame.h"
#include "game/ui/KvoLabel.h"
#include "game/ui/LineBreaks.h"

#include "engine/scene/DrawNode.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"

#include <new>

using namespace engine;

namespace {

constexpr float FRAME_HEIGHT_SHARE = 0.62f;
constexpr Color3B FRAME_COLOR{40, 18, 26};
constexpr Color4F DISC_COLOR{0.07f, 0.04f, 0.05f, 1.0f};
constexpr float CLOSE_BUTTON_INSET = 60.0f;
constexpr float PICTURE_HEIGHT_SHARE = 0.56f;
constexpr float PICTURE_SCALE = 1.12f;
constexpr float DISC_RADIUS_SHARE = 0.69f;
// The disc is added after the picture, so it needs the lower order to be drawn behind it.
constexpr int Z_DISC = 0;
constexpr int Z_PICTURE = 1;

} // namespace

NoVideo* NoVideo::createDialog(ColorLayer* layer)
{
    auto* const dialog = new (std::nothrow) NoVideo();
    return autoreleaseIfInitialised(dialog, dialog && dialog->init(layer));
}

bool NoVideo::init(ColorLayer* layer)
{
    // The frame is used right after this, so the base has to succeed first.
    if (!KDialog::init(layer)) return false;
    frameHeight = visibleSize.height * FRAME_HEIGHT_SHARE;
    frame->setPreferredSize({frameWidth, frameHeight});
    frame->setColor(FRAME_COLOR);

    Sprite* const close = Sprite::createWithSpriteFrameName("btn-close.png");
    Sprite* const picture = Sprite::create("bot-quit-look.png");
    DrawNode* const disc = DrawNode::create();
    // The size of 50 is an upper limit: the label shrinks a long translation once it is in the
    // frame.
    KvoLabel* const message =
        KvoLabel::create(withLineBreaks(game->getLocalizedString("no_ads_detail_text")), 50.0f, LABEL_TYPE_NEW_TTF);
    if (close == nullptr || picture == nullptr || disc == nullptr || message == nullptr) return false;

    close->setPosition(frameWidth - CLOSE_BUTTON_INSET, frameHeight - CLOSE_BUTTON_INSET);
    close->setTag(TAG_CLOSE);
    frame->addChild(close);

    picture->setScale(PICTURE_SCALE);
    picture->setNormalizedPosition({0.5f, PICTURE_HEIGHT_SHARE});
    frame->addChild(picture, Z_PICTURE);

    // The centre repeats the picture's normalised position in frame units, so both must keep using
    // PICTURE_HEIGHT_SHARE. A picture with a content width of 200 gets a radius of 138.
    disc->drawDot({frameWidth * 0.5f, frameHeight * PICTURE_HEIGHT_SHARE},
                  DISC_RADIUS_SHARE * picture->getContentSize().width, DISC_COLOR);
    frame->addChild(disc, Z_DISC);

    message->setColor(255, 255, 255);
    message->setNormalizedPosition({0.5f, 0.16f});
    frame->addChild(message);

    clickableNodes.pushBack(close);
    return true;
}

void NoVideo::onEventClick(int clickTag)
{
    if (clickTag == TAG_CLOSE) hide();
}
