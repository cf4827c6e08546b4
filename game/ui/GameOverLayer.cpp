/*
 * Builds the overlay shown at the end of a run and turns taps and keys on it into scene changes,
 * host calls and dialogs. Creation makes the child nodes transparent and leaves the number labels
 * empty; show then stores the run's values, joins the gameplay layer, starts the fades and fills
 * in the numbers. Entering the scene attaches the listeners, and both a tap and a main-button key
 * end in onEventClick with the node's tag. Later methods find labels by node name and buttons by
 * tag, so the two must stay in step with createChildren.
 */
#include "game/ui/GameOverLayer.h"

#include "game/app/HostBridge.h"
#include "game/app/KvoGame.h"
#include "game/app/Notifications.h"
#include "game/gameplay/GamePlayScene.h"
#include "game/screens/GetOrbs.h"
#include "game/screens/ShopScene.h"
#include "game/ui/ButtonKeys.h"
#include "game/ui/KLayer.h"
#include "game/ui/KvoLabel.h"
#include "game/ui/NoVideo.h"
#include "game/ui/ScreenEvents.h"

#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchListener.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"

#include <cstdio>
#include <new>

using namespace engine;

namespace {

constexpr std::uint8_t DARK[] = {48, 21, 30};
constexpr float FADE_SECONDS = 0.5f;
// 230 of 255 is about 90 percent, so the play field stays faintly visible through the white layer.
constexpr std::uint8_t OVERLAY_OPACITY = 230;

// These are node names for setLabelText. The score label's name has the same text as the run value
// key GAME_SCORE, but one finds a child node and the other a map entry.
constexpr const char* SCORE_LABEL = "game-score";
constexpr const char* HIGH_SCORE_LABEL = "high-score";
constexpr const char* EARNED_ORBS_LABEL = "earned-orbs";
constexpr const char* TOTAL_ORBS_LABEL = "total-coins";

EventDispatcher& dispatcher()
{
    return Director::getInstance().getEventDispatcher();
}

// Taking the colour as a reference to an array of three makes a colour of another length a compile
// error. A failed creation is passed on as null, which the place helper in createChildren accepts.
KvoLabel* makeLabel(const std::string& text, float size, const std::uint8_t (&colour)[3])
{
    KvoLabel* const label = KvoLabel::create(text, size, LABEL_TYPE_NEW_TTF);
    if (label != nullptr) label->setColor(colour[0], colour[1], colour[2]);
    return label;
}

// Joins caption and number: "Best" and 120 give "Best: 120". The buffer has room to spare, since
// the colon, the space, the longest 32-bit number (11 characters) and the terminator take 14
// bytes.
std::string labelled(const std::string& caption, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, ": %d", value);
    return caption + text;
}

// A scene that could not be created leaves the running one in place.
void replaceRunningScene(Scene* scene)
{
    if (scene != nullptr) Director::getInstance().replaceScene(scene);
}

} // namespace

GameOverLayer* GameOverLayer::create()
{
    // The non-throwing new gives null when memory runs out, and the && below then keeps init from
    // being called on it.
    auto* const layer = new (std::nothrow) GameOverLayer();
    return autoreleaseIfInitialised(layer, layer != nullptr && layer->init());
}

GameOverLayer::GameOverLayer() : visibleSize(Director::getInstance().getVisibleSize()), game(KvoGame::getInstance()) {}

GameOverLayer::~GameOverLayer() = default;

bool GameOverLayer::init()
{
    if (!ColorLayer::initWithColor({255, 255, 255, 0})) return false;
    setName(NAME);
    createChildren();
    // This must come after createChildren: a child added later would miss it and stand at full
    // opacity before show starts the fade.
    for (Node* child : getChildren()) child->setOpacity(0);
    return true;
}

void GameOverLayer::createChildren()
{
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    // Sets up one child and adds it to the overlay. Null passes straight through, so a missing
    // picture or label costs only that node, and for this reason each caller tests the result
    // before positioning it. Nodes given no click tag get INVALID_TAG.
    const auto place = [this](Node* node, const Vec2& anchor, int clickTag = INVALID_TAG, const char* nodeName = nullptr) {
        if (node == nullptr) return node;
        node->setAnchorPoint(anchor);
        node->setTag(clickTag);
        if (nodeName != nullptr) node->setName(nodeName);
        addChild(node);
        return node;
    };
    const Vec2 centre{0.5f, 0.5f};
    const Vec2 middleLeft{0.0f, 0.5f};
    const Vec2 middleRight{1.0f, 0.5f};
    constexpr std::uint8_t WHITE[] = {255, 255, 255};

    Node* const title = place(makeLabel(game->getLocalizedString("game_over"), 68.0f, DARK), centre);
    if (title != nullptr) title->setNormalizedPosition({0.5f, 0.72f});
    Node* const share = place(Sprite::createWithSpriteFrameName("btn-share-score.png"), middleLeft, TAG_SHARE);
    if (share != nullptr) share->setNormalizedPosition({0.54f, 0.63f});
    Node* const shareCaption = place(makeLabel(game->getLocalizedString("share_score"), 23.5f, WHITE), centre);
    if (shareCaption != nullptr) shareCaption->setNormalizedPosition({0.67f, 0.62f});
    // The numbers start empty and are filled in by show. Anchored at their right edge, they keep
    // that edge at 0.48 of the width and grow to the left as digits are added.
    Node* const score = place(makeLabel("", 50.0f, DARK), middleRight, INVALID_TAG, SCORE_LABEL);
    if (score != nullptr) score->setNormalizedPosition({0.48f, 0.65f});
    Node* const highScore = place(makeLabel("", 22.0f, DARK), middleRight, INVALID_TAG, HIGH_SCORE_LABEL);
    if (highScore != nullptr) highScore->setNormalizedPosition({0.48f, 0.62f});
    Node* const earned = place(makeLabel("", 22.0f, DARK), middleRight, INVALID_TAG, EARNED_ORBS_LABEL);
    if (earned != nullptr) earned->setNormalizedPosition({0.48f, 0.6f});

    // The least tall screens get a smaller play button.
    const float playScale = game->getScreenType() != SCREEN_4_3 ? 0.79f : 0.7f;
    // The other buttons are offset from this point by fixed distances. On a 640 by 1136 screen it
    // is (320, 545.28), which puts the shop button at (192, 409.28), the home button at (448,
    // 409.28) and the video button at (320, 343.28).
    const Vec2 play{w * 0.5f, h * 0.48f};
    Node* const playAgain = place(Sprite::createWithSpriteFrameName("btn-home-large.png"), centre, TAG_PLAY_AGAIN);
    if (playAgain != nullptr) {
        playAgain->setScale(playScale);
        playAgain->setPosition(play);
    }
    // The icon repeats the play button's scale and position, given here as fractions. It is not
    // among the clickable nodes; the button beneath it takes the tap.
    Node* const playIcon = place(Sprite::createWithSpriteFrameName("ico-play.png"), centre);
    if (playIcon != nullptr) {
        playIcon->setScale(playScale);
        playIcon->setNormalizedPosition({0.5f, 0.48f});
    }
    Node* const shop = place(Sprite::createWithSpriteFrameName("btn-get-accessory.png"), centre, TAG_SHOP);
    if (shop != nullptr) shop->setPosition(play.x - 128.0f, play.y - 136.0f);
    Node* const home = place(Sprite::createWithSpriteFrameName("home-ico.png"), centre, TAG_HOME);
    if (home != nullptr) {
        home->setScale(1.08f);
        home->setPosition(play.x + 128.0f, play.y - 136.0f);
    }
    Node* const video = place(Sprite::createWithSpriteFrameName("btn-video-ad.png"), centre, TAG_WATCH_VIDEO);
    const Vec2 videoCentre{play.x, play.y - 202.0f};
    if (video != nullptr) video->setPosition(videoCentre);
    // The caption is centred ten units below the video button's lower edge, so the button must be
    // positioned before its bounding box is read. Without the button, the point where its centre
    // would be serves instead. The orb row hangs from this height too, 85 units further down.
    const float captionY = (video != nullptr ? video->getBoundingBox().getMinY() : videoCentre.y) - 10.0f;
    Node* const videoCaption = place(makeLabel(game->getLocalizedString("watch_video"), 22.0f, DARK), centre);
    if (videoCaption != nullptr) videoCaption->setPosition(play.x, captionY);
    Node* const orbIcon = place(Sprite::createWithSpriteFrameName("orb.png"), centre, TAG_ORB_ICON);
    if (orbIcon != nullptr) orbIcon->setPosition(w * 0.43f, captionY - 85.0f);
    Node* const totalOrbs = place(makeLabel("", 35.0f, DARK), middleLeft, TAG_TOTAL_ORBS, TOTAL_ORBS_LABEL);
    if (totalOrbs != nullptr) totalOrbs->setPosition(w * 0.46f, captionY - 85.0f);

    // Only the nodes listed here get a tap listener in onEnter. A new button needs an entry here,
    // a tag, and a case in onEventClick.
    for (Node* const button : {share, playAgain, shop, home, orbIcon, totalOrbs, video}) {
        if (button != nullptr) clickableNodes.pushBack(button);
    }
}

void GameOverLayer::onEnter()
{
    ColorLayer::onEnter();
    // The overlay listens on itself as well as on its buttons, which is how it takes the taps that
    // miss them.
    addTouchEventToNode(this);
    for (Node* node : clickableNodes) addTouchEventToNode(node);
    // The key is mapped to the play button by tag at the moment it is pressed, and the click then
    // goes through onEventClick just as a tap does.
    dispatcher().addEventListenerWithSceneGraphPriority(
        createButtonKeyListener(
            [this](KeyCode key) { return isMainButtonKey(key) ? getChildByTag(TAG_PLAY_AGAIN) : nullptr; },
            [this](Node* button) { onEventClick(button->getTag()); }, true),
        this);
    // The notification carries only a name, so the new total is read from the game.
    dispatcher().addEventListenerWithSceneGraphPriority(createNotificationListener([this](const std::string& notification) {
        if (notification == ORBS_CHANGED_NOTIFICATION) setLabelText(TOTAL_ORBS_LABEL, std::to_string(game->getOrbs()));
    }), this);
}

void GameOverLayer::addTouchEventToNode(Node* node)
{
    if (node == nullptr) return;
    // The tag is read when the tap arrives, not when the listener is made, so a tag changed in
    // between takes effect.
    TouchListener* const listener = createScreenTapListener(node, [this, node](const Vec2&) { onEventClick(node->getTag()); });
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
}

void GameOverLayer::show(ColorLayer* layer, const ValueMap& values)
{
    // Stored first, because the labels below, and later the share button, read the run through
    // getRunValue.
    runValues = values;
    if (layer != nullptr) layer->addChild(this, Z_ORDER);
    runAction(FadeTo::create(FADE_SECONDS, OVERLAY_OPACITY));
    // The children fade on their own because they end fully opaque, while the layer behind them
    // stops at OVERLAY_OPACITY.
    for (Node* child : getChildren()) child->runAction(FadeTo::create(FADE_SECONDS, 255));

    const int score = getRunValue(GAME_SCORE);
    const int earned = getRunValue(EARNED_ORBS);
    setLabelText(SCORE_LABEL, std::to_string(score));
    setLabelText(HIGH_SCORE_LABEL, labelled(game->getLocalizedString("high_score"), game->getHighScore()));
    setLabelText(EARNED_ORBS_LABEL, labelled(game->getLocalizedString("orbs_earned"), earned));
    setLabelText(TOTAL_ORBS_LABEL, std::to_string(game->getOrbs()));
}

void GameOverLayer::hide()
{
    removeFromParentAndCleanup(true);
}

void GameOverLayer::onEventClick(int clickTag)
{
    switch (clickTag) {
    case TAG_SHARE:
        // Shares the score handed to show, which stays the same for as long as the overlay is up.
        NbFBShareScore(getRunValue(GAME_SCORE));
        break;
    case TAG_PLAY_AGAIN:
        game->stopAllSounds();
        NbTrackEvent("Game Started");
        replaceRunningScene(GamePlayScene::createScene(SHOW_NEW_RUN));
        break;
    case TAG_SHOP:
        replaceRunningScene(ShopScene::createScene());
        break;
    case TAG_HOME:
        replaceRunningScene(GamePlayScene::createScene(SHOW_HOME));
        break;
    case TAG_ORB_ICON:
    case TAG_TOTAL_ORBS:
        // The icon and the number beside it open the same dialog. Before the overlay has a parent
        // there is no fading layer to find, and the tap does nothing.
        if (ColorLayer* const fading = getScreenFadingLayer()) {
            if (GetOrbs* const dialog = GetOrbs::createDialog(fading)) dialog->show();
        }
        break;
    case TAG_WATCH_VIDEO:
        // With no video ready, a dialog opens instead, provided the screen has a fading layer to
        // hold it.
        if (NbIsVideoAdReady()) {
            NbWatchVideoAd();
        } else if (ColorLayer* const fading = getScreenFadingLayer()) {
            if (NoVideo* const dialog = NoVideo::createDialog(fading)) dialog->show();
        }
        break;
    default:
        break;
    }
}

int GameOverLayer::getRunValue(const char* key) const
{
    // Uses find because operator[] would insert the missing key and cannot be called in a const
    // method.
    const auto found = runValues.find(key);
    return found == runValues.end() ? 0 : found->second.asInt();
}

void GameOverLayer::setLabelText(const char* labelName, const std::string& text) const
{
    // A label that createChildren had to leave out, or a node of another type with that name, is
    // passed over silently.
    if (auto* const label = dynamic_cast<KvoLabel*>(getChildByName(labelName))) label->setString(text);
}

ColorLayer* GameOverLayer::getScreenFadingLayer() const
{
    // The parent is the layer handed to show. The search by name covers its descendants, so the
    // overlay needs no pointer to the fading layer.
    Node* const screen = getParent();
    if (screen == nullptr) return nullptr;
    return dynamic_cast<ColorLayer*>(screen->findDescendantByName(KLayer::FADING_LAYER_NAME));
}
