/*
 * Fills the base dialog's frame with a title, a close button and six captioned pictures, and keeps
 * the screen's info button hidden while the page is open. The base class does the showing, hiding
 * and tap handling; the overrides here add the info button's state and a sound. Each path out of
 * the open state, whether hide or removal by a newer dialog, has to bring that button back.
 */
#include "game/ui/Info.h"

#include "game/app/KvoGame.h"
#include "game/ui/KvoLabel.h"
#include "game/ui/LineBreaks.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"

#include <new>

using namespace engine;

namespace {

constexpr float FRAME_HEIGHT = 870.0f;
// The close button sits in the top-right corner of the screen, not of the frame.
constexpr float CLOSE_BUTTON_INSET = 50.0f;
constexpr float CAPTION_SIZE = 24.0f;

} // namespace

Info* Info::createDialog(ColorLayer* layer)
{
    auto* const dialog = new (std::nothrow) Info();
    return autoreleaseIfInitialised(dialog, dialog && dialog->init(layer));
}

bool Info::init(ColorLayer* layer)
{
    // The base init creates the frame, so it has to succeed before anything below touches it.
    if (!KDialog::init(layer)) return false;
    // Replaces the height the base took from the screen. It must be set before the close button
    // and the hints are placed, since both are laid out in the frame's space.
    frameHeight = FRAME_HEIGHT;
    frame->setPreferredSize({frameWidth, frameHeight});

    Sprite* const close = Sprite::createWithSpriteFrameName("btn-close.png");
    KvoLabel* const title = KvoLabel::create(game->getLocalizedString("info"), 67.0f, LABEL_TYPE_NEW_TTF);
    if (close == nullptr || title == nullptr) return false;

    close->setColor(Color3B::black());
    // The button is a child of the frame but belongs near the screen's corner, so the screen point
    // is converted. On a 640 by 1136 screen that point is (590, 1086).
    close->setPosition(frame->convertToNodeSpace(
        {visibleSize.width - CLOSE_BUTTON_INSET, visibleSize.height - CLOSE_BUTTON_INSET}));
    close->setTag(TAG_CLOSE);
    frame->addChild(close);

    title->setColor(0, 0, 0);
    title->setNormalizedPosition({0.5f, 0.84f});
    frame->addChild(title);

    // The last number is the picture's height as a share of the frame: 0.69 of 870 is 600.3, and
    // 0.1 is 87. The chain stops at the first hint that fails, and the whole dialog then fails.
    const bool hintsMade = addHint("info-tilt.png", "info_tilt", {0.5f, 0.5f}, 0.69f) &&
                           addHint("info-breaking-platform.png", "info_breaking_platform", {0.35f, 0.5f}, 0.59f) &&
                           addHint("info-enemies.png", "info_enemies", {0.5f, 0.35f}, 0.47f) &&
                           addHint("info-powerups.png", "info_powerups", {0.5f, 0.47f}, 0.34f) &&
                           addHint("info-orbs.png", "info_orbs", {0.5f, 0.5f}, 0.21f) &&
                           addHint("info-spiky-platform.png", "info_spiky_platform", {0.5f, 0.5f}, 0.1f);
    if (!hintsMade) return false;

    clickableNodes.pushBack(close);
    return true;
}

// The caption is a child of the picture, so captionAt is a fraction of the picture's size, not the
// frame's. Both nodes are checked before either is added.
bool Info::addHint(const char* picture, const char* caption, const Vec2& captionAt, float y)
{
    Sprite* const hint = Sprite::createWithSpriteFrameName(picture);
    KvoLabel* const text =
        KvoLabel::create(withLineBreaks(game->getLocalizedString(caption)), CAPTION_SIZE, LABEL_TYPE_NEW_TTF);
    if (hint == nullptr || text == nullptr) return false;
    hint->setPosition(frameWidth * 0.5f, frameHeight * y);
    frame->addChild(hint);
    text->setColor(0, 0, 0);
    text->setNormalizedPosition(captionAt);
    hint->addChild(text);
    return true;
}

void Info::onEventClick(int clickTag)
{
    if (clickTag == TAG_CLOSE) hide();
}

void Info::show()
{
    // The base show has the same guard, but its early return would not stop the line that hides
    // the info button.
    if (isVisible()) return;
    KDialog::show();
    setInfoButtonVisible(false);
}

void Info::hide()
{
    // Keeps a second call during the shrink from showing the info button again, when another
    // dialog may have hidden it since.
    if (!isVisible()) return;
    KDialog::hide();
    setInfoButtonVisible(true);
}

void Info::onEnter()
{
    KDialog::onEnter();
    game->playSound("UI_Button_7.mp3", false, -1.0f);
}

void Info::onExit()
{
    // Still visible here means the dialog is leaving without hide; after hide the button is
    // already back.
    if (isVisible()) setInfoButtonVisible(true);
    KDialog::onExit();
}
