/*
 * Runs the life of a modal dialog on a colour layer: init builds the frame and displaces an older
 * dialog, show attaches and pops it in, and hide shrinks it away and removes it. The shown flag
 * ties these together, since it turns false as soon as hiding starts, and button taps and keys are
 * refused from then on although the node is still in the scene. Listeners are attached on
 * entering, so buttons must be in clickableNodes before show.
 */
#include "game/ui/KDialog.h"

#include "game/app/KvoGame.h"
#include "game/ui/ButtonKeys.h"
#include "game/ui/KLayer.h"
#include "game/ui/ScreenEvents.h"

#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchListener.h"
#include "engine/platform/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/NineSliceSprite.h"

using namespace engine;

namespace {

constexpr float FRAME_HEIGHT_SHARE = 0.815f;
// 102 of 255 dims the screen by 40 percent.
constexpr std::uint8_t DIMMED_OPACITY = 102;
// The dimming of the colour layer: a dialog's show and hide (and a newer dialog's show) take over
// each other's fade, so a dialog closed while it still fades in leaves the screen undimmed.
constexpr int DIM_ACTION_TAG = 7002;

EventDispatcher& dispatcher()
{
    return Director::getInstance().getEventDispatcher();
}

void fadeColorLayer(ColorLayer& layer, float seconds, std::uint8_t opacity)
{
    // Without this, an earlier fade still running would keep setting the opacity against the new
    // one.
    layer.stopActionByTag(DIM_ACTION_TAG);
    Action* const fade = FadeTo::create(seconds, opacity);
    fade->setTag(DIM_ACTION_TAG);
    layer.runAction(fade);
}

} // namespace

// frameHeight is computed from visibleSize, which works because visibleSize is declared before it
// in the class; members are initialised in that order. A height of 1136 gives 925.84.
KDialog::KDialog()
    : visibleSize(Director::getInstance().getVisibleSize()), frameHeight(FRAME_HEIGHT_SHARE * visibleSize.height),
      game(KvoGame::getInstance())
{
}

KDialog::~KDialog() = default;

KDialog* KDialog::getTopDialog(const Node& layer)
{
    const std::vector<Node*>& children = layer.getChildren();
    // Only the last child counts: a dialog with some other node added after it is not reported.
    return children.empty() ? nullptr : dynamic_cast<KDialog*>(children.back());
}

bool KDialog::init(ColorLayer* layer)
{
    if (layer == nullptr || !Layer::init()) return false;
    if (KDialog* const older = getTopDialog(*layer)) {
        // The older dialog may be the one whose button opens this one: it lives to the end of the frame.
        older->retain();
        older->autorelease();
        older->removeFromParentAndCleanup(true);
    }
    colorLayer = layer;
    frame = NineSliceSprite::createWithSpriteFrameName(FRAME_SPRITE_FRAME);
    if (frame == nullptr) return false;
    frame->setPreferredSize({frameWidth, frameHeight});
    frame->setPosition(visibleSize.width / 2.0f, visibleSize.height / 2.0f);
    addChild(frame);
    return true;
}

void KDialog::show()
{
    if (shown) return;
    colorLayer->addChild(this);
    // The bounce takes 0.06 + 0.08 + 0.08 = 0.22 seconds, the same time as the dimming below, so
    // both end together.
    frame->runAction(Sequence::create({Show::create(), ScaleTo::create(0.06f, 1.05f), ScaleTo::create(0.08f, 0.95f),
                                       ScaleTo::create(0.08f, 1.0f)}));
    fadeColorLayer(*colorLayer, 0.22f, DIMMED_OPACITY);
    shown = true;
}

void KDialog::hide()
{
    if (!shown) return;
    // Ends a bounce still in progress, which would otherwise work against the shrink.
    frame->stopAllActions();
    // The frame shrinks to nothing, is hidden, and only then returns to full scale, so the jump
    // back is not seen. onDialogDidHide runs before the removal because removal may release the
    // last reference to the dialog.
    frame->runAction(Sequence::create({ScaleTo::create(0.1f, 0.0f), Hide::create(), ScaleTo::create(0.0f, 1.0f),
                                       CallFunc::create([this] {
                                           onDialogDidHide();
                                           removeFromParentAndCleanup(true);
                                       })}));
    fadeColorLayer(*colorLayer, 0.1f, 0);
    // The screen beneath takes taps again as soon as the shrink starts, not when it ends.
    dropShield();
    shown = false;
}

void KDialog::onEventClick(int) {}

void KDialog::onEventNotification(const std::string&) {}

void KDialog::onDialogDidHide() {}

Node* KDialog::getMainButton() const
{
    // Tag 0 is the close button by convention; a dialog without a node of that tag has no main
    // button.
    return getClickableNode(0);
}

Node* KDialog::getClickableNode(int clickTag) const
{
    // When two nodes share a tag, the first one added is found.
    for (Node* const node : clickableNodes) {
        if (node->getTag() == clickTag) return node;
    }
    return nullptr;
}

void KDialog::onEnter()
{
    Layer::onEnter();
    // A pattern that is cloned for each button below. The handlers take the button from the
    // event's current target, so one pair of functions serves them all.
    TouchListener* const buttons = TouchListener::create();
    buttons->setSwallowTouches(true);
    buttons->onTouchBegan = [this](const Touch& touch, Event& event) {
        const Node* const button = event.getCurrentTarget();
        return shown && button->isVisible() && isInsideNode(*button, touch.getLocation());
    };
    buttons->onTouchEnded = [this](const Touch& touch, Event& event) {
        const Node* const button = event.getCurrentTarget();
        // A finger that slides off the button before lifting presses nothing.
        if (isInsideNode(*button, touch.getLocation())) onEventClick(button->getTag());
    };
    for (Node* node : clickableNodes) dispatcher().addEventListenerWithSceneGraphPriority(buttons->clone(), node);

    // A dialog enters the scene when it is shown.
    dropShield();
    // Any earlier shield has just been dropped, so entering again does not leave two in place. The
    // member keeps a reference so that dropShield can find this listener later.
    shield = TouchListener::create();
    shield->setModal(true);
    dispatcher().addEventListenerWithSceneGraphPriority(shield.get(), colorLayer);

    dispatcher().addEventListenerWithSceneGraphPriority(
        createNotificationListener([this](const std::string& notification) { onEventNotification(notification); }), this);

    dispatcher().addEventListenerWithSceneGraphPriority(createButtonKeyListener([this](KeyCode key) {
        if (!shown) return false;
        Node* const button = isMainButtonKey(key) ? getMainButton() : nullptr;
        if (button != nullptr && button->isVisible()) onEventClick(button->getTag());
        // While the dialog is shown the answer is true even for a key that presses nothing; once
        // it is hiding, the answer above is false.
        return true;
    }), this);
}

void KDialog::onExit()
{
    // The shield is attached to the colour layer, which stays in the scene when the dialog leaves,
    // so it has to be removed by hand.
    dropShield();
    Layer::onExit();
}

void KDialog::dropShield()
{
    // May be called repeatedly: after hide the pointer is empty, and the later call from onExit
    // does nothing.
    if (shield) dispatcher().removeEventListener(shield.get());
    shield.reset();
}

void KDialog::setInfoButtonVisible(bool shownOnScreen) const
{
    // A missing colour layer, parent or button each ends the chain in null, and nothing changes.
    const Node* const screen = colorLayer != nullptr ? colorLayer->getParent() : nullptr;
    Node* const button = screen != nullptr ? screen->findDescendantByName(INFO_BUTTON_NAME) : nullptr;
    if (button != nullptr) button->setVisible(shownOnScreen);
}

void KDialog::playMusicWithCrossFadeEffect(const char* file)
{
    // Does nothing when the colour layer's parent is not a KLayer.
    if (auto* const screen = dynamic_cast<KLayer*>(colorLayer->getParent())) screen->playMusicWithCrossFadeEffect(file);
}
