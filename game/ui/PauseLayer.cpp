/*
 * Lays a pulsing overlay with a resume and a home button over a layer, and turns taps and keys
 * into actions through the tags of its nodes. create builds the nodes, show attaches them and
 * starts the pulses, and onEnter registers the listeners, which all end in onEventClick. The
 * overlay does not restart the run itself: it removes itself and posts a notification.
 */
#include "game/ui/PauseLayer.h"

#include "game/app/KvoGame.h"
#include "game/app/Notifications.h"
#include "game/ui/ButtonKeys.h"
#include "game/ui/KLayer.h"
#include "game/ui/KvoLabel.h"
#include "game/ui/LineBreaks.h"
#include "game/ui/QuitNow.h"
#include "game/ui/ScreenEvents.h"

#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchListener.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"

#include <new>

using namespace engine;

namespace {

constexpr Color4B OVERLAY_COLOR{255, 255, 255, 168};
constexpr std::uint8_t PULSE_OPACITY_HIGH = 239;
constexpr Color3B DARK{48, 21, 30};
constexpr float PULSE_HALF_SECONDS = 1.5f;
constexpr const char* ICON_NAME = "icon";

// The second action must end where the first began, or each round starts with a jump. The overlay
// goes from 168 to 239 and back to 168 in three seconds.
RepeatForever* pulse(FiniteTimeAction* there, FiniteTimeAction* back)
{
    return RepeatForever::create(Sequence::create({there, back}));
}

} // namespace

PauseLayer::PauseLayer() : visibleSize(Director::getInstance().getVisibleSize()), game(KvoGame::getInstance()) {}

PauseLayer::~PauseLayer() = default;

PauseLayer* PauseLayer::create()
{
    auto* const layer = new (std::nothrow) PauseLayer();
    return autoreleaseIfInitialised(layer, layer && layer->init());
}

bool PauseLayer::init()
{
    if (!initWithColor(OVERLAY_COLOR)) return false;
    setName(NODE_NAME);
    // The overlay pulses while the run under it stands still.
    setClock(Clock::RUNNING);
    // The whole column hangs on this height: with a visible height of 1000, the resume button is
    // at 450, the title at 680 and the home button at 275.
    const float y0 = visibleSize.height * 0.45f;

    Sprite* const resume = Sprite::createWithSpriteFrameName("btn-home-large.png");
    Sprite* const icon = Sprite::createWithSpriteFrameName("ico-play.png");
    KvoLabel* const title =
        KvoLabel::create(withLineBreaks(game->getLocalizedString("game_paused")), 86.0f, LABEL_TYPE_NEW_TTF);
    Sprite* const home = Sprite::createWithSpriteFrameName("home-ico.png");
    if (resume == nullptr || icon == nullptr || title == nullptr || home == nullptr) return false;

    resume->setColor(DARK);
    resume->setScale(0.72f);
    resume->setPosition(visibleSize.width * 0.5f, y0);
    resume->setTag(TAG_RESUME);
    addChild(resume);

    const Size& buttonSize = resume->getContentSize();
    icon->setName(ICON_NAME);
    // The icon is a child of the button, so its position is in the button's own space and it
    // shrinks with the button's scale.
    icon->setPosition(buttonSize.width / 2.0f, buttonSize.height / 2.0f);
    resume->addChild(icon);

    title->setLineSpacing(-10.0f);
    title->setColor(DARK.r, DARK.g, DARK.b);
    title->setPosition(visibleSize.width * 0.5f, y0 + 230.0f);
    addChild(title);

    home->setPosition(visibleSize.width * 0.5f, y0 - 175.0f);
    home->setTag(TAG_HOME);
    addChild(home);

    clickableNodes.pushBack(resume);
    clickableNodes.pushBack(home);
    return true;
}

void PauseLayer::onEnter()
{
    ColorLayer::onEnter();
    // The overlay's own listener catches taps beside the buttons, which keeps them from the run
    // below.
    addTouchEventToNode(this);
    for (Node* node : clickableNodes) addTouchEventToNode(node);
    // Return, Space and P resume.
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        createButtonKeyListener([this](KeyCode) { return getChildByTag(TAG_RESUME); },
                                [this](Node* button) { onEventClick(button->getTag()); }, true),
        this);
}

void PauseLayer::show(ColorLayer* layer)
{
    // An overlay that already has a parent is left alone, so a second call neither adds it twice
    // nor starts further pulses.
    if (layer == nullptr || getParent() != nullptr) return;
    layer->addChild(this, Z_ORDER);
    runAction(pulse(FadeTo::create(PULSE_HALF_SECONDS, PULSE_OPACITY_HIGH),
                    FadeTo::create(PULSE_HALF_SECONDS, OVERLAY_COLOR.a)));
    Node* const resume = getChildByTag(TAG_RESUME);
    Node* const icon = resume != nullptr ? resume->getChildByName(ICON_NAME) : nullptr;
    if (icon == nullptr) return;
    // The icon starts at the low end of its pulse, so the first round looks like the later ones.
    icon->setScale(0.9f);
    icon->runAction(pulse(ScaleTo::create(PULSE_HALF_SECONDS, 1.05f), ScaleTo::create(PULSE_HALF_SECONDS, 0.9f)));
}

void PauseLayer::hide()
{
    // The overlay may be hidden from its own tap: it lives on to the end of the frame.
    retain();
    // Balances the retain above. Both must precede the removal, which may drop the last other
    // reference.
    autorelease();
    removeFromParentAndCleanup(true);
}

void PauseLayer::onEventClick(int clickTag)
{
    switch (clickTag) {
    case TAG_RESUME:
        // Hiding comes first, so whoever handles the notification finds the overlay gone. The
        // object is still alive here, so game can be read.
        hide();
        game->triggerEvent(RESUME_PLAY_NOTIFICATION);
        break;
    case TAG_HOME: {
        // The fading layer is searched for from the parent because it lies outside the overlay.
        // Without it the home button does nothing; with it the dialog opens while the overlay
        // stays in place.
        Node* const screen = getParent();
        auto* const fading =
            screen != nullptr ? dynamic_cast<ColorLayer*>(screen->findDescendantByName(KLayer::FADING_LAYER_NAME)) : nullptr;
        if (fading == nullptr) break;
        if (QuitNow* const dialog = QuitNow::createDialog(fading)) dialog->show();
        break;
    }
    default:
        break;
    }
}

void PauseLayer::addTouchEventToNode(Node* node)
{
    if (node == nullptr) return;
    // The lambda owns neither pointer, so the node should be this layer or one of its descendants.
    // The tag is read when the tap ends, not when the listener is made.
    TouchListener* const listener = createScreenTapListener(node, [this, node](const Vec2&) { onEventClick(node->getTag()); });
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
}
