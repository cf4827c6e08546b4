/*
 * Builds the dialog that leads to the bonus rewards and moves the screen's orb counter for as long
 * as it is open. init fills the frame once KDialog::init has succeeded and registers the buttons,
 * whose tags onEventClick tells apart. onEnter and onExit work as a pair around
 * savedOrbCounterPosition: one stores the counter's place, the other restores it.
 */
#include "game/screens/GetOrbs.h"

#include "game/app/KvoGame.h"
#include "game/screens/Bonus.h"
#include "game/screens/DialogContent.h"
#include "game/screens/OrbCounter.h"
#include "game/ui/LineBreaks.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"

#include <new>

using namespace engine;

namespace {

constexpr float CLOSE_INSET = 60.0f;
constexpr float SMALL_SCREEN_SCALE = 0.9f;
constexpr engine::Color3B TEXT_COLOUR{40, 17, 26};

} // namespace

GetOrbs* GetOrbs::createDialog(ColorLayer* layer)
{
    auto* const dialog = new (std::nothrow) GetOrbs();
    return autoreleaseIfInitialised(dialog, dialog && dialog->init(layer));
}

bool GetOrbs::init(ColorLayer* layer)
{
    if (!KDialog::init(layer)) return false;

    Sprite* const close = addCloseButton(*frame, {frameWidth - CLOSE_INSET, frameHeight - CLOSE_INSET});
    addLabel(*frame, game->getLocalizedString("get_orbs"), 46.0f, Color3B::black(), {0.5f, 0.92f});
    // Between the title and the button: a pile of orbs and where free ones come from.
    addPicture(*frame, "get-orbs-pile.png", {0.5f, 0.58f});
    addLabel(*frame, withLineBreaks(game->getLocalizedString("get_orbs_text")), 30.0f, TEXT_COLOUR, {0.5f, 0.34f});

    Sprite* const bonus = Sprite::createWithSpriteFrameName("btn-bonus.png");
    if (bonus != nullptr) {
        bonus->setPosition(frameWidth * 0.5f, frameHeight * 0.08f);
        bonus->setTag(TAG_BONUS);
        frame->addChild(bonus);
        addLabel(*bonus, game->getLocalizedString("bonus"), 40.0f, Color3B::white(), {0.5f, 0.5f});
    }

    // A button whose picture is missing is null and stays out of the list, because the scaling
    // loop below calls every entry without a test.
    for (Node* const node : {close, bonus}) {
        if (node != nullptr) clickableNodes.pushBack(node);
    }
    if (game->getScreenType() == SCREEN_4_3) {
        for (Node* node : clickableNodes) node->setScale(SMALL_SCREEN_SCALE);
    }
    return true;
}

void GetOrbs::onEventClick(int clickTag)
{
    if (clickTag == TAG_CLOSE) {
        hide();
    } else if (clickTag == TAG_BONUS) {
        // This branch does not hide the present dialog; the bonus dialog opens on the same colour
        // layer. A null result opens nothing.
        if (Bonus* const dialog = Bonus::createDialog(colorLayer)) dialog->show();
    }
}

void GetOrbs::onEnter()
{
    KDialog::onEnter();
    if (Node* const counter = findScreenOrbCounter(colorLayer)) {
        // The place has to be read before the lift, or onExit would restore the lifted position.
        savedOrbCounterPosition = getOrbCounterPlace(*counter);
        liftOrbCounterAboveFrame(*counter, *frame, frameHeight);
    }
}

void GetOrbs::onExit()
{
    if (Node* const counter = findScreenOrbCounter(colorLayer)) putOrbCounterBack(*counter, savedOrbCounterPosition);
    KDialog::onExit();
}
