/*
 * Gives a screen its fading layer and routes input to overridable handlers. Initialisation creates
 * the fading layer, and entering the scene attaches the tap, notification and key listeners. A tap
 * and a button key both pass through click, so subclasses see the same calls for either. The back
 * key goes to the topmost dialog on the fading layer first and to the screen only when there is
 * none. Music fades run as actions on that same layer.
 */
#include "game/ui/KLayer.h"

#include "game/app/KvoGame.h"
#include "game/ui/ButtonKeys.h"
#include "game/ui/KDialog.h"
#include "game/ui/ScreenEvents.h"

#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyboardListener.h"
#include "engine/events/TouchListener.h"
#include "engine/platform/Director.h"

#include <vector>

using namespace engine;

namespace {

// A newer music change takes over the fade of an older one still running.
constexpr int CROSS_FADE_ACTION_TAG = 7001;
// Twenty steps of 0.1 seconds make the two-second fade.
constexpr int CROSS_FADE_STEPS = 20;
constexpr float CROSS_FADE_STEP_SECONDS = 0.1f;

EventDispatcher& dispatcher()
{
    return Director::getInstance().getEventDispatcher();
}

} // namespace

KLayer::KLayer() : visibleSize(Director::getInstance().getVisibleSize()), game(KvoGame::getInstance()) {}

KLayer::~KLayer() = default;

bool KLayer::init()
{
    return initWithColor({0, 0, 0, 0});
}

bool KLayer::initWithColor(const Color4B& color)
{
    if (!ColorLayer::initWithColor(color)) return false;
    fadingLayer = ColorLayer::create({0, 0, 0, 0});
    // The other methods use the fading layer without a null check, so a screen without one must
    // fail here.
    if (fadingLayer == nullptr) return false;
    fadingLayer->setContentSize(visibleSize);
    fadingLayer->setName(FADING_LAYER_NAME);
    // Dialogs keep their own time over a screen that stands still.
    fadingLayer->setClock(Clock::RUNNING);
    addChild(fadingLayer, FADING_LAYER_Z_ORDER);
    return true;
}

void KLayer::onEnter()
{
    ColorLayer::onEnter();
    // The fading layer is not in clickableNodes, so it gets its tap listener separately.
    addTouchEventToNode(fadingLayer);
    for (Node* node : clickableNodes) addTouchEventToNode(node);

    dispatcher().addEventListenerWithSceneGraphPriority(
        createNotificationListener([this](const std::string& notification) { onEventNotification(notification); }), this);

    KeyboardListener* const keys = KeyboardListener::create();
    keys->onKeyReleased = [this](KeyCode key, Event&) {
        if (key == KeyCode::BACK) onBackKeyReleased();
    };
    dispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    // A key press has no location of its own, so getPressPoint supplies one and the click carries
    // on like a tap.
    dispatcher().addEventListenerWithSceneGraphPriority(
        createButtonKeyListener([this](KeyCode key) { return getButtonForKey(key); },
                                [this](Node* button) { click(button, getPressPoint(*button)); }, false),
        this);
}

void KLayer::onEventClick(int) {}

void KLayer::onEventClick(int, const Vec2&) {}

void KLayer::onEventClick(Node*, const Vec2&) {}

void KLayer::onEventNotification(const std::string&) {}

void KLayer::onBackButtonPressed() {}

Node* KLayer::getButtonForKey(KeyCode key)
{
    return isMainButtonKey(key) ? getMainButton() : nullptr;
}

Node* KLayer::getMainButton()
{
    return nullptr;
}

void KLayer::addTouchEventToNode(Node* node)
{
    if (node == nullptr) return;
    TouchListener* const listener =
        createScreenTapListener(node, [this, node](const Vec2& location) { click(node, location); });
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
}

void KLayer::click(Node* node, const Vec2& location)
{
    // Point and tag are read before the first handler runs, so a handler that moves or retags the
    // node does not change what the later calls receive. The node itself is passed to the last
    // call and must still exist by then. A subclass that overrides more than one overload gets a
    // call in each.
    const Vec2 point = node->convertToNodeSpace(location);
    const int nodeTag = node->getTag();
    onEventClick(nodeTag);
    onEventClick(nodeTag, point);
    onEventClick(node, point);
}

void KLayer::onBackKeyReleased()
{
    // Closing a dialog may change the fading layer's children: hold on to them meanwhile.
    RefVector<Node> snapshot;
    for (Node* child : fadingLayer->getChildren()) snapshot.pushBack(child);
    // A dialog that is still shrinking remains the last child, so a second press of the back key
    // in that time goes to it and does not reach onBackButtonPressed.
    KDialog* const top = snapshot.empty() ? nullptr : dynamic_cast<KDialog*>(snapshot.back());
    if (top != nullptr) {
        top->hide();
    } else {
        onBackButtonPressed();
    }
}

void KLayer::playMusicWithCrossFadeEffect(const char* file)
{
    // The new track must be started first, since the steps below only shift the balance between
    // the two.
    game->playMusic(file);
    std::vector<FiniteTimeAction*> steps;
    steps.reserve(2 * CROSS_FADE_STEPS);
    for (int i = 1; i <= CROSS_FADE_STEPS; ++i) {
        // The fraction runs from 1/20 = 0.05, applied at once, to 20/20 = 1, applied after
        // nineteen delays, at 1.9 seconds. Dividing as floats matters, because integer division
        // would give 0 for all but the last step.
        const float fraction = static_cast<float>(i) / static_cast<float>(CROSS_FADE_STEPS);
        steps.push_back(CallFunc::create([this, fraction] { game->crossFadeMusics(fraction); }));
        steps.push_back(DelayTime::create(CROSS_FADE_STEP_SECONDS));
    }
    Action* const fade = Sequence::create(steps);
    fade->setTag(CROSS_FADE_ACTION_TAG);
    // On the fading layer, whose clock runs on: a paused screen's music still fades in.
    fadingLayer->stopActionByTag(CROSS_FADE_ACTION_TAG);
    fadingLayer->runAction(fade);
}
