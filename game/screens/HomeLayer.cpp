/*
 * Builds the home screen's landscape and buttons and turns taps and keys into actions. init
 * creates the nodes from back to front, keeps those that react in clickableNodes, and starts the
 * fly-in only in entrance mode. onEnter then gives each registered node a touch listener, and
 * every tap arrives in onEventClick, which chooses by the node's tag. Dialogs open on a layer
 * looked up in the parent, so show must have attached this layer first. Once leaving is set, taps
 * and keys do nothing more.
 */
#include "game/screens/HomeLayer.h"

#include "game/app/HostBridge.h"
#include "game/app/KvoGame.h"
#include "game/screens/AchieveScene.h"
#include "game/screens/ItemUnlocked.h"
#include "game/screens/Leaderboard.h"
#include "game/screens/Settings.h"
#include "game/screens/ShopScene.h"
#include "game/ui/ButtonKeys.h"
#include "game/ui/Info.h"
#include "game/ui/KLayer.h"
#include "game/ui/ScreenEvents.h"

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/core/Rect.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchListener.h"
#include "engine/platform/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

#include <algorithm>
#include <new>
#include <string>

using namespace engine;

namespace {

constexpr float SKELETON_SCALE = 0.5f;
constexpr const char* MOUND_BOUNDING_BOX_SLOT = "bounding box";
constexpr const char* MOUND_TAP_SOUND = "UI_Button_6.mp3";
constexpr float MOUND_IDLE_DELAY_RANGE = 3.0f;
constexpr int IDLE_TRACK = 0;
// The bounce has a track of its own, so it plays over the looping idle animation instead of
// replacing it.
constexpr int BOUNCE_TRACK = 1;

// One depth row of mounds: its files are "spine/mound-z-<row><number>", numbered from 1.
struct MoundRow {
    int row;
    int z;
    std::vector<Vec2> positions;
};

// The number of positions in a row also decides which files are asked for: row 1 has four, so its
// files run from "spine/mound-z-11" to "spine/mound-z-14". A new position needs a skeleton, an
// atlas and a page of the matching number.
const MoundRow MOUND_ROWS[] = {
    {0, 3, {{175, 180}, {590, 200}}},
    {1, 4, {{110, 150}, {300, 210}, {350, 140}, {690, 190}}},
    {2, 5, {{0, 60}, {240, 80}, {540, 75}, {790, 90}}},
};
// The hidden accessory's mound: the second of the middle row.
constexpr int MOUND_HAT_ROW = 1;
// Counted from 0, while the file numbers count from 1: this is the mound at (300, 210), read from
// "spine/mound-z-12".
constexpr int MOUND_HAT_INDEX = 1;

// Equal to the z-order of the foremost mounds and waves, so the sun, logotype and buttons depend
// on being added after them to lie in front.
constexpr int FRONT_Z = 5;
// The waves of row r lie at the z-order of the mounds of row r, in front of them.
constexpr int WAVE_Z[HomeLayer::WAVE_ROWS] = {3, 4, 5};

// The sun's place as shares of the visible size; the logotype and the buttons hang below it.
constexpr float SUN_X_SHARE = 0.68f;
constexpr float SUN_Y_SHARE = 0.8f;
// Relative to the sun; the short 4:3 screens bring the logotype and the buttons closer.
constexpr float LOGOTYPE_BELOW_SUN = 165.0f;
constexpr float LOGOTYPE_BELOW_SUN_4_3 = 115.0f;
constexpr float PLAY_BELOW_SUN = 450.0f;
constexpr float PLAY_BELOW_SUN_4_3 = 350.0f;
// Above 1 plays faster: 1.2 seconds of the animation pass in one second.
constexpr float LOGOTYPE_TIME_SCALE = 1.2f;
// The small buttons sit to both sides of the play button, one above and one below its centre.
constexpr float SMALL_BUTTON_DX = 205.0f;
constexpr float SMALL_BUTTON_DY = 52.0f;
constexpr float HELP_BUTTON_INSET = 90.0f;

std::string moundFile(int row, int number, const char* extension)
{
    return "spine/mound-z-" + std::to_string(row) + std::to_string(number) + "." + extension;
}

// Dialogs open on the screen's fading layer; without one (or when it cannot be made) none opens.
void showDialog(KDialog* dialog)
{
    if (dialog != nullptr) dialog->show();
}

// A picture that could not be loaded becomes an empty sprite: drawn as nothing, never tapped, but
// in its place for the layout and the animations.
Sprite* orEmptySprite(Sprite* picture)
{
    // The empty sprite can itself fail to be made, which is why the callers still test for null.
    return picture != nullptr ? picture : Sprite::create();
}

} // namespace

HomeLayer::HomeLayer(ShowingMode mode)
    : visibleSize(Director::getInstance().getVisibleSize()), game(KvoGame::getInstance()), showingMode(mode)
{
}

HomeLayer* HomeLayer::create(ShowingMode mode)
{
    auto* const layer = new (std::nothrow) HomeLayer(mode);
    return autoreleaseIfInitialised(layer, layer && layer->init());
}

void HomeLayer::preloadMoundPages()
{
    // Walks the same table with the same numbering as addMounds, so the pages requested are those
    // the skeletons will use. No callback is passed, as nothing waits for the loading to end.
    for (const MoundRow& row : MOUND_ROWS) {
        for (std::size_t i = 0; i < row.positions.size(); ++i) {
            TextureCache::getInstance().addImageAsync(moundFile(row.row, static_cast<int>(i) + 1, "png"), nullptr);
        }
    }
}

bool HomeLayer::init()
{
    if (!Layer::init()) return false;
    // The order matters: mounds and waves of one row share a z-order, so the waves come in front
    // by being added later. The entrance runs last because it reads the finished positions as its
    // targets before moving the nodes away.
    addMounds();
    addWaves();
    addSunAndLogotype();
    addButtons();
    if (showingMode == SHOW_HOME_ENTRANCE) showEnterAnimation();
    return true;
}

void HomeLayer::addMounds()
{
    for (const MoundRow& row : MOUND_ROWS) {
        for (std::size_t i = 0; i < row.positions.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            SkeletonNode* const mound = SkeletonNode::create(moundFile(row.row, number, "skel"),
                                                             moundFile(row.row, number, "atlas"), SKELETON_SCALE);
            // A mound whose files are missing is left out; the landscape works without it.
            if (mound == nullptr) continue;
            mound->setPosition(row.positions[i]);
            if (row.row == MOUND_HAT_ROW && static_cast<int>(i) == MOUND_HAT_INDEX) mound->setName(MOUND_HAT);
            addChild(mound, row.z);
            attchClickEventToMound(mound);
        }
    }
}

// Finds the smallest upright rectangle around the slot's vertices and lays an invisible child node
// over it. As a child of the mound, the hit box follows it through the fly-in and fly-out, and
// onMoundTapped gets back to the mound through its parent.
void HomeLayer::attchClickEventToMound(SkeletonNode* mound)
{
    const std::vector<float> vertices = mound->getSlotAttachmentVertices(MOUND_BOUNDING_BOX_SLOT);
    Rect box;
    // The vertices are x and y in turn: 10, 5, 60, 5, 60, 45, 10, 45 gives a box at (10, 5) of 50
    // by 40. With no vertices the box stays empty, but the mound still sways and is still listed.
    if (vertices.size() >= 2) {
        float minX = vertices[0];
        float maxX = vertices[0];
        float minY = vertices[1];
        float maxY = vertices[1];
        for (std::size_t i = 0; i + 1 < vertices.size(); i += 2) {
            minX = std::min(minX, vertices[i]);
            maxX = std::max(maxX, vertices[i]);
            minY = std::min(minY, vertices[i + 1]);
            maxY = std::max(maxY, vertices[i + 1]);
        }
        box = Rect(minX, minY, maxX - minX, maxY - minY);
    }
    Node* const hitBox = Node::create();
    if (hitBox != nullptr) {
        hitBox->setContentSize(box.size);
        hitBox->setPosition(box.origin);
        hitBox->setTag(TAG_MOUND);
        mound->addChild(hitBox);
        clickableNodes.pushBack(hitBox);
    }
    // The mounds start swaying at different moments, so that they do not move in step.
    mound->runAction(Sequence::create({
        DelayTime::create(MOUND_IDLE_DELAY_RANGE * randomReal(0.0f, 1.0f)),
        CallFunc::create([mound] { mound->setAnimation(IDLE_TRACK, "idle", true); }),
    }));
    // The fly-in and the fly-out go through this list, so a mound missing from it would stay put
    // while the others move.
    mounds.pushBack(mound);
}

void HomeLayer::addWaves()
{
    for (int row = 0; row < WAVE_ROWS; ++row) {
        const std::string file = "waves-z-" + std::to_string(row) + ".png";
        for (int i = 0; i < WAVES_PER_ROW; ++i) {
            Sprite* const wave = orEmptySprite(Sprite::create(file));
            if (wave == nullptr) continue;
            // With the anchor at the lower left corner, a wave's x is its left edge, which the
            // placing below and scrollWaves both count on.
            wave->setAnchorPoint({0.0f, 0.0f});
            wave->setTag(TAG_WAVE);
            addChild(wave, WAVE_Z[row]);
            // Waves take taps as well, so that a tap on one does not go through to a mound lying
            // behind it.
            clickableNodes.pushBack(wave);
            waveSprites[row][i] = wave;
        }
        // The second copy continues the first: behind it for the rows that move right, after it
        // (overlapping by a point) for the row that moves left.
        Sprite* const first = waveSprites[row][0];
        Sprite* const second = waveSprites[row][1];
        if (first == nullptr || second == nullptr) continue;
        const float width = second->getContentSize().width;
        // For waves 1000 points wide, the second copy starts at 999 in row 1 and at -1000 in the
        // other rows.
        second->setPositionX(row == 1 ? width - WAVE_OVERLAP : -width);
    }
}

void HomeLayer::addSunAndLogotype()
{
    // On a visible size of 750 by 1334 the sun stands at (510, 1067.2), which puts the logotype at
    // a height of 902.2, or 952.2 with the 4:3 distance.
    const Vec2 sunPosition{SUN_X_SHARE * visibleSize.width, SUN_Y_SHARE * visibleSize.height};
    sun = SkeletonNode::create("spine/sun.skel", "spine/sun.atlas", SKELETON_SCALE);
    if (sun != nullptr) {
        sun->setPosition(sunPosition);
        sun->setName("sun");
        sun->setAnimation(0, "default", true);
        addChild(sun, FRONT_Z);
    }

    const bool shortScreen = game->getScreenType() == SCREEN_4_3;
    // No animation is set here: showEnterAnimation starts "enter" and onClickPlay starts "exit".
    logotype = SkeletonNode::create("spine/logotype.skel", "spine/logotype.atlas", SKELETON_SCALE);
    if (logotype != nullptr) {
        logotype->setPosition(visibleSize.width / 2.0f,
                              sunPosition.y - (shortScreen ? LOGOTYPE_BELOW_SUN_4_3 : LOGOTYPE_BELOW_SUN));
        logotype->setName("logotype");
        logotype->setTimeScale(LOGOTYPE_TIME_SCALE);
        addChild(logotype, FRONT_Z);
    }
}

void HomeLayer::addButtons()
{
    const bool shortScreen = game->getScreenType() == SCREEN_4_3;
    const float sunY = SUN_Y_SHARE * visibleSize.height;
    const float x = visibleSize.width / 2.0f;
    // With a visible height of 1334 the play button's centre is at 1067.2 - 450 = 617.2, and the
    // small buttons stand at 669.2 and 565.2.
    const float y = sunY - (shortScreen ? PLAY_BELOW_SUN_4_3 : PLAY_BELOW_SUN);
    playButton = addButton("btn-home-large.png", "ico-play.png", {x, y}, TAG_PLAY);
    shopButton = addButton("btn-home-small.png", "ico-shop.png", {x - SMALL_BUTTON_DX, y + SMALL_BUTTON_DY}, TAG_SHOP);
    leaderboardButton = addButton("btn-home-small.png", "ico-leaderboard.png",
                                  {x - SMALL_BUTTON_DX, y - SMALL_BUTTON_DY}, TAG_LEADERBOARD);
    settingsButton = addButton("btn-home-small.png", "ico-settings.png", {x + SMALL_BUTTON_DX, y - SMALL_BUTTON_DY},
                               TAG_SETTINGS);
    achievementsButton = addButton("btn-home-small.png", "ico-achievements.png",
                                   {x + SMALL_BUTTON_DX, y + SMALL_BUTTON_DY}, TAG_ACHIEVEMENTS);
    Sprite* const help = addButton("btn-help.png", nullptr,
                                   {visibleSize.width - HELP_BUTTON_INSET, visibleSize.height - HELP_BUTTON_INSET}, TAG_HELP);
    // The help button has no field of its own; onClickPlay finds it by this name to send it out
    // with the others.
    if (help != nullptr) help->setName(HELP_BUTTON_NAME);
}

// Makes a button with an optional icon, adds it to the layer and registers it for taps. Missing
// pictures become empty sprites, so null comes back only when not even an empty sprite can be
// made.
Sprite* HomeLayer::addButton(const char* frameName, const char* iconName, const Vec2& place, int buttonTag)
{
    Sprite* const button = orEmptySprite(Sprite::createWithSpriteFrameName(frameName));
    if (button == nullptr) return nullptr;
    if (iconName != nullptr) {
        if (Sprite* const icon = orEmptySprite(Sprite::createWithSpriteFrameName(iconName))) {
            const Size& size = button->getContentSize();
            // The place is in the button's own coordinates: on a button of 120 by 100 the icon
            // sits at (60, 50). Being a child, it also scales with the button.
            icon->setPosition(size.width / 2.0f, size.height / 2.0f);
            button->addChild(icon);
        }
    }
    button->setPosition(place);
    button->setTag(buttonTag);
    addChild(button, FRONT_Z);
    clickableNodes.pushBack(button);
    return button;
}

void HomeLayer::show(ColorLayer* screen)
{
    if (screen != nullptr) screen->addChild(this, Z_ORDER);
}

void HomeLayer::hide()
{
    removeFromParentAndCleanup(true);
}

void HomeLayer::onEnter()
{
    Layer::onEnter();
    schedule([this](float dt) { scrollWaves(dt); }, 0.02f, "scroll-waves");
    // The layer itself comes first, behind every node on it: taps that hit nothing stop here.
    addTouchEventToNode(this);
    for (Node* node : clickableNodes) addTouchEventToNode(node);
    // Keys take the same path as taps: a main button key stands for the play button and ends in
    // onEventClick. While the screen is leaving no button is offered for the key.
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        createButtonKeyListener(
            [this](KeyCode key) { return isMainButtonKey(key) && !leaving ? playButton : nullptr; },
            [this](Node* button) { onEventClick(button, button->convertToNodeSpace(getPressPoint(*button))); }, false),
        this);
}

void HomeLayer::addTouchEventToNode(Node* node)
{
    TouchListener* const listener = TouchListener::create();
    listener->setSwallowTouches(true);
    // Refusing the touch here lets it go on to the nodes behind, so a hidden or fully transparent
    // node does not block them.
    listener->onTouchBegan = [node](const Touch& touch, Event&) {
        return isInsideNode(*node, touch.getLocation()) && node->isVisible() && node->getOpacity() != 0;
    };
    // The finger must also lift inside the node; sliding off it before letting go cancels the tap.
    listener->onTouchEnded = [this, node](const Touch& touch, Event&) {
        if (isInsideNode(*node, touch.getLocation())) onEventClick(node, node->convertToNodeSpace(touch.getLocation()));
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
}

void HomeLayer::onEventClick(Node* node, const Vec2&)
{
    // Without this a second tap on play would start another fly-out and run the play callback
    // twice.
    if (leaving) return;
    switch (node->getTag()) {
    case TAG_PLAY:
        onClickPlay();
        break;
    case TAG_SHOP:
        Director::getInstance().replaceScene(ShopScene::createScene());
        break;
    case TAG_SETTINGS:
        showDialog(Settings::createDialog(getFadingLayer()));
        break;
    case TAG_LEADERBOARD:
        showDialog(Leaderboard::createDialog(getFadingLayer()));
        break;
    case TAG_ACHIEVEMENTS:
        Director::getInstance().replaceScene(AchieveScene::createScene());
        break;
    case TAG_MOUND:
        onMoundTapped(node);
        break;
    case TAG_HELP:
        showDialog(Info::createDialog(getFadingLayer()));
        break;
    default:
        // The waves and the layer itself: the tap is only consumed.
        break;
    }
}

ColorLayer* HomeLayer::getFadingLayer() const
{
    // The dialog layer is a sibling, found by name under the parent. Before show has attached this
    // layer there is no parent, and the result is null.
    const Node* const screen = getParent();
    return screen != nullptr ? dynamic_cast<ColorLayer*>(screen->getChildByName(KLayer::FADING_LAYER_NAME)) : nullptr;
}

void HomeLayer::onMoundTapped(Node* hitBox)
{
    auto* const mound = dynamic_cast<SkeletonNode*>(hitBox->getParent());
    if (mound == nullptr) return;
    mound->setAnimation(BOUNCE_TRACK, "bounce", false);
    // The unlock is recorded before the dialog is made, so it holds even if no dialog can open,
    // and later taps on this mound only bounce it and play the sound.
    if (mound->getName() == MOUND_HAT && !game->isItemUnlocked(MOUND_HAT)) {
        game->setItemUnlocked(MOUND_HAT);
        showDialog(ItemUnlocked::createDialog(getFadingLayer(), MOUND_HAT));
        NbTrackEvent("Mound Hat Discovered");
    }
    game->playSound(MOUND_TAP_SOUND);
}
