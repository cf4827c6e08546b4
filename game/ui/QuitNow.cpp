/*
 * Builds the dialog that asks before a paused run is given up, and carries out the answer. Yes
 * replaces the whole scene with a new one, while closing only hides the dialog, and the hook that
 * follows posts the pause notification. As the children are all checked before any is added, a
 * missing one makes init fail early.
 */
#include "game/ui/QuitNow.h"

#include "game/app/KvoGame.h"
#include "game/app/Notifications.h"
#include "game/gameplay/GamePlayScene.h"
#include "game/ui/KvoLabel.h"

#include "engine/platform/Director.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <new>

using namespace engine;

namespace {

constexpr float FRAME_HEIGHT_SHARE = 0.8f;
constexpr float CLOSE_BUTTON_INSET = 60.0f;

} // namespace

QuitNow* QuitNow::createDialog(ColorLayer* layer)
{
    auto* const dialog = new (std::nothrow) QuitNow();
    return autoreleaseIfInitialised(dialog, dialog && dialog->init(layer));
}

bool QuitNow::init(ColorLayer* layer)
{
    if (!KDialog::init(layer)) return false;
    frameHeight = visibleSize.height * FRAME_HEIGHT_SHARE;
    frame->setPreferredSize({frameWidth, frameHeight});
    // Children keep their own colours, whatever colour the frame takes.
    frame->setCascadeColorEnabled(false);

    Sprite* const close = Sprite::createWithSpriteFrameName("btn-close.png");
    Sprite* const picture = Sprite::create("bot-quit-look.png");
    KvoLabel* const question = KvoLabel::create(game->getLocalizedString("quit_now"), 64.0f, LABEL_TYPE_NEW_TTF);
    KvoLabel* const warning = KvoLabel::create(game->getLocalizedString("current_game_lost"), 33.0f, LABEL_TYPE_NEW_TTF);
    Sprite* const yes = Sprite::createWithSpriteFrameName("btn-quit-yes.png");
    KvoLabel* const yesCaption = KvoLabel::create(game->getLocalizedString("yes"), 43.0f, LABEL_TYPE_NEW_TTF);
    if (close == nullptr || picture == nullptr || question == nullptr || warning == nullptr || yes == nullptr ||
        yesCaption == nullptr) {
        return false;
    }

    close->setColor(Color3B::black());
    close->setPosition(frameWidth - CLOSE_BUTTON_INSET, frameHeight - CLOSE_BUTTON_INSET);
    close->setTag(TAG_CLOSE);
    frame->addChild(close);

    picture->setNormalizedPosition({0.5f, 0.62f});
    frame->addChild(picture);

    question->setColor(0, 0, 0);
    question->setNormalizedPosition({0.5f, 0.32f});
    frame->addChild(question);

    warning->setColor(0, 0, 0);
    warning->setNormalizedPosition({0.5f, 0.26f});
    frame->addChild(warning);

    // Heights are shares of the frame measured from its bottom: in a frame 1000 high the picture
    // is at 620, the question at 320, the warning at 260 and this button at 140.
    yes->setPosition(frameWidth * 0.5f, frameHeight * 0.14f);
    yes->setTag(TAG_YES);
    frame->addChild(yes);
    yesCaption->setColor(255, 255, 255);
    // Centred in the yes button, whose box also limits the text: at size 43 the caption keeps 12.9
    // clear at each side and shrinks no further than 25.8.
    yesCaption->setNormalizedPosition({0.5f, 0.5f});
    yes->addChild(yesCaption);

    clickableNodes.pushBack(close);
    clickableNodes.pushBack(yes);
    return true;
}

Node* QuitNow::getMainButton() const
{
    return getClickableNode(TAG_YES);
}

void QuitNow::onEventClick(int clickTag)
{
    switch (clickTag) {
    case TAG_CLOSE:
        hide();
        break;
    case TAG_YES:
        // The dialog is not hidden on this path, since it goes with the replaced scene. If no
        // scene can be created, it stays open for another choice.
        if (Scene* const home = GamePlayScene::createScene(SHOW_HOME)) Director::getInstance().replaceScene(home);
        break;
    default:
        break;
    }
}

void QuitNow::onDialogDidHide()
{
    game->triggerEvent(PAUSE_PLAY_NOTIFICATION);
}
