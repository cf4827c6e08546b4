/*
 * Builds the play scene and drives it frame by frame. createScene joins the layer to a physics
 * world that the engine does not step; init makes the sky, the head-up display and the play layer,
 * and onEnter connects the input and then starts a run or shows the home screen. From then on
 * update steps the world by physicsSpeed and, while playing, moves the bot, the camera and the
 * culling. Taps, keys, the back button and notifications end in methods that test runState, the
 * state shared with the code that starts a run.
 */
#include "game/gameplay/GamePlayScene.h"

#include "game/app/HostBridge.h"
#include "game/app/KvoGame.h"
#include "game/app/Notifications.h"
#include "game/data/LevelHelper.h"
#include "game/data/StageHelper.h"
#include "game/objects/Bot.h"
#include "game/objects/Orb.h"
#include "game/screens/DailyBonus.h"
#include "game/screens/GetOrbs.h"
#include "game/screens/HomeLayer.h"
#include "game/ui/KvoLabel.h"
#include "game/ui/PauseLayer.h"

#include "engine/events/AccelerationListener.h"
#include "engine/events/EventDispatcher.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Director.h"
#include "engine/scene/GradientLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <new>

using namespace engine;

namespace {

constexpr Color4B SCENE_COLOR{255, 255, 255, 255};
constexpr Color3B HUD_TEXT_COLOR{40, 17, 26};
constexpr float HUD_MARGIN_FROM_TOP = 50.0f;
// Fifty times a second, on a timer of its own: update returns early outside play, and the sky
// drifts on the home screen too.
constexpr float CLOUDS_AND_STARS_INTERVAL = 0.02f;
constexpr const char* CLOUDS_AND_STARS_KEY = "move-clouds-and-stars";

enum SceneZOrder {
    Z_BACKGROUND = 0,
    Z_GRADIENT = 1,
    Z_CLOUDS_AND_STARS = 2,
    Z_PLAY_LAYER = 4,
    Z_HEAD_UP_DISPLAY = 5,
};
// An order within the play layer, not among the scene's own children as in SceneZOrder.
constexpr int Z_BOT = 2;

EventDispatcher& dispatcher()
{
    return Director::getInstance().getEventDispatcher();
}

// A picture file, or an empty sprite when the file is missing: the scene runs without it.
Sprite* pictureOrBlank(const std::string& file)
{
    Sprite* const picture = Sprite::create(file);
    return picture != nullptr ? picture : Sprite::create();
}

Sprite* frameOrBlank(const std::string& frameName)
{
    Sprite* const picture = Sprite::createWithSpriteFrameName(frameName);
    return picture != nullptr ? picture : Sprite::create();
}

std::string cloudPicture(const char* row, int number)
{
    return std::string("game-clouds-") + row + "-" + std::to_string(number) + ".png";
}

// Anchored at the middle of the left edge, so a number that gains digits grows to the right. Null
// is handed on to the caller.
KvoLabel* createHudLabel(const std::string& text, float size)
{
    KvoLabel* const label = KvoLabel::create(text, size, LABEL_TYPE_NEW_TTF);
    if (label == nullptr) return nullptr;
    label->setAnchorPoint({0.0f, 0.5f});
    label->setColor(HUD_TEXT_COLOR.r, HUD_TEXT_COLOR.g, HUD_TEXT_COLOR.b);
    return label;
}

} // namespace

Scene* GamePlayScene::createScene(ShowingMode mode)
{
    Scene* const scene = Scene::createWithPhysics();
    GamePlayScene* const layer = create(mode);
    if (scene == nullptr || layer == nullptr) return nullptr;
    layer->physicsWorld = scene->getPhysicsWorld();
    // update does the stepping. With the automatic step left on, the world would advance twice a
    // frame and would not stop at speed 0.
    layer->physicsWorld->setAutoStep(false);
    layer->physicsWorld->setGravity({0.0f, KvoGame::getInstance()->getGravity()});
    scene->addChild(layer);
    return scene;
}

GamePlayScene* GamePlayScene::create(ShowingMode mode)
{
    auto* const layer = new (std::nothrow) GamePlayScene(mode);
    // The allocation may give null instead of throwing, so the pointer is tested before init is
    // called on it.
    return autoreleaseIfInitialised(layer, layer && layer->init());
}

// The two colour lists run in parallel, six entries each, and entry 0 is the sky a scene starts
// with. The parallax names are six clouds followed by three entries of the same star picture. The
// thresholds need round brackets: (5, 0) makes five zeros, while braces would make the two
// elements 5 and 0.
GamePlayScene::GamePlayScene(ShowingMode mode)
    : showingMode(mode), stageHelper(StageHelper::getInstance()), levelHelper(LevelHelper::getInstance()),
      gradientColors{{63, 84, 72, 64},   {244, 123, 57, 51}, {246, 158, 166, 51},
                     {155, 119, 156, 51}, {96, 101, 150, 64}, {116, 149, 178, 77}},
      backgroundColors{{242, 236, 222, 128}, {242, 230, 221, 128}, {243, 231, 230, 128},
                       {247, 236, 244, 128}, {157, 141, 170, 255}, {124, 110, 127, 255}},
      parallaxNames{"parallax-cloud-free-float.png",   "parallax-cloud-left-float1.png",
                    "parallax-cloud-left-float2.png",  "parallax-cloud-right-float1.png",
                    "parallax-cloud-right-float2.png", "parallax-cloud-right-float3.png",
                    "parallax-star-free-float.png",    "parallax-star-free-float.png",
                    "parallax-star-free-float.png"},
      atmosphereThresholds(5, 0)
{
}

// Defined here because the header only declares Orb, the element type of stageOrbs, while this
// file includes its full definition.
GamePlayScene::~GamePlayScene() = default;

bool GamePlayScene::init()
{
    if (!initWithColor(SCENE_COLOR)) return false;
    setTag(TAG_SCENE_LAYER);
    createBackground();
    createBottomClouds();
    createStarBands();
    createHeadUpDisplay();
    // Later code, such as showMainMenu and onEventNotification, uses these labels without a null
    // test, so a scene lacking either one is refused here.
    if (scoreLabel == nullptr || orbsLabel == nullptr) return false;

    playLayer = Layer::create();
    playLayer->setContentSize(visibleSize);
    playLayer->setPosition(0.0f, 0.0f);
    addChild(playLayer, Z_PLAY_LAYER);

    clickableNodes.pushBack(orbIcon);
    clickableNodes.pushBack(orbsLabel);
    // Found by its tag, so this has to follow createHeadUpDisplay.
    clickableNodes.pushBack(getChildByTag(TAG_PAUSE_BUTTON));
    return true;
}

void GamePlayScene::createBackground()
{
    Sprite* const background = Sprite::create();
    background->setTextureRect({0.0f, 0.0f, visibleSize.width, visibleSize.height});
    background->setAnchorPoint({0.0f, 0.0f});
    background->setPosition(0.0f, 0.0f);
    background->setColor(backgroundColors[0].rgb());
    background->setOpacity(backgroundColors[0].a);
    addChild(background, Z_BACKGROUND, "bg");

    // Runs from the first gradient colour to white with the same alpha at both ends, so only the
    // tint changes over the height and not the strength of the layer.
    const Color4B& start = gradientColors[0];
    GradientLayer* const gradient = GradientLayer::create(start, {255, 255, 255, start.a}, {0.0f, 1.0f});
    gradient->setContentSize(visibleSize);
    addChild(gradient, Z_GRADIENT, "gradient");
}

void GamePlayScene::createBottomClouds()
{
    // The rear row goes in first: at the same z-order, the front row then draws over all of it.
    float backX = -visibleSize.width;
    for (int i = 0; i < CLOUD_COUNT; ++i) {
        Sprite* const back = pictureOrBlank(cloudPicture("back", i + 1));
        back->setAnchorPoint({0.0f, 0.0f});
        back->setPosition(backX, -20.0f);
        // Each picture starts where the one before it ends. With a screen and pictures 640 wide
        // the rear row stands at -640, 0 and 640, the front row at 0, 640 and 1280. A blank sprite
        // adds no width.
        backX += back->getContentSize().width;
        addChild(back, Z_CLOUDS_AND_STARS);
        backClouds[i] = back;
    }
    float frontX = 0.0f;
    for (int i = 0; i < CLOUD_COUNT; ++i) {
        Sprite* const front = pictureOrBlank(cloudPicture("front", i + 1));
        front->setAnchorPoint({0.0f, 0.0f});
        front->setPosition(frontX, 0.0f);
        frontX += front->getContentSize().width;
        addChild(front, Z_CLOUDS_AND_STARS);
        frontClouds[i] = front;
    }
}

void GamePlayScene::createStarBands()
{
    for (int i = 0; i < STAR_BAND_COUNT; ++i) {
        Sprite* const band = pictureOrBlank("stars-layer.png");
        band->setAnchorPoint({0.0f, 0.5f});
        // The second band sits directly to the left of the first, whose width is known because
        // starBands[0] was filled on the first pass.
        const float x = i == 0 ? 0.0f : -starBands[0]->getContentSize().width;
        band->setPosition(x, visibleSize.height / 2.0f);
        addChild(band, Z_CLOUDS_AND_STARS);
        starBands[i] = band;
    }
}

// Laid out from the right edge: with a width of 640 the orb icon is at 430 and the pause button at
// 590. The orb count follows the icon's width, so an icon 50 wide puts it 30 further right, at
// 460.
void GamePlayScene::createHeadUpDisplay()
{
    const float hudY = visibleSize.height - HUD_MARGIN_FROM_TOP;

    scoreLabel = createHudLabel("0", 49.0f);
    if (scoreLabel != nullptr) {
        scoreLabel->setPosition(23.0f, hudY);
        addChild(scoreLabel, Z_HEAD_UP_DISPLAY);
    }

    orbIcon = frameOrBlank("orb.png");
    orbIcon->setPosition(visibleSize.width - 210.0f, hudY);
    addChild(orbIcon, Z_HEAD_UP_DISPLAY, TAG_ORB_ICON);

    orbsLabel = createHudLabel(std::to_string(game->getOrbs()), 34.0f);
    if (orbsLabel != nullptr) {
        orbsLabel->setPosition(orbIcon->getPositionX() + 0.6f * orbIcon->getContentSize().width, hudY);
        addChild(orbsLabel, Z_HEAD_UP_DISPLAY, TAG_ORBS_LABEL);
    }

    Sprite* const pauseButton = frameOrBlank("btn-pause.png");
    pauseButton->setPosition(visibleSize.width - 50.0f, hudY);
    // Hidden until onStartPlay; before that there is nothing to pause.
    pauseButton->setVisible(false);
    addChild(pauseButton, Z_HEAD_UP_DISPLAY, TAG_PAUSE_BUTTON);
}

void GamePlayScene::onEnter()
{
    KLayer::onEnter();
    // A tap anywhere that nothing in front claims; not in the clickable list, which would keep
    // the scene alive by holding it.
    addTouchEventToNode(this);

    dispatcher().addEventListenerWithSceneGraphPriority(
        AccelerationListener::create(
            [this](const Acceleration& acceleration, Event& event) { onEventAcceleration(acceleration, event); }),
        this);

    ContactListener* const contacts = ContactListener::create();
    contacts->onContactBegin = [this](PhysicsContact& contact) { return onContactBegin(contact); };
    dispatcher().addEventListenerWithSceneGraphPriority(contacts, this);

    schedule([this](float dt) { moveCloudsAndStars(dt); }, CLOUDS_AND_STARS_INTERVAL, CLOUDS_AND_STARS_KEY);

    // A new run passes the guard of preloadLevelsOnStart because a fresh scene still has its
    // initial INTRO state and no bot.
    if (showingMode == SHOW_NEW_RUN) {
        preloadLevelsOnStart();
    } else {
        showMainMenu();
        const int day = game->checkDailyBonus();
        // Day 0 means that no bonus is due.
        if (day != 0) {
            if (DailyBonus* const dialog = DailyBonus::createDialog(fadingLayer, day)) dialog->show();
        }
    }
    scheduleUpdate();
}

void GamePlayScene::update(float dt)
{
    // A layer made without createScene has no world to step.
    if (physicsWorld != nullptr) physicsWorld->step(dt * physicsSpeed);
    // Tested after the step, because contacts are handled inside it and may have ended play in
    // this very frame.
    if (runState != PLAYING) return;

    // With dt 0.02, tilt 0.5 and a velocity factor of 5, dx is 0.02 * 0.5 * 100 * 5 = 5. A boost
    // of 0.01 then gives a lift of 5 * 5 * 0.01 = 0.25. The square makes the lift equal for both
    // directions, and it is never negative.
    const float dx = dt * tilt * 100.0f * game->getTiltVelocityX();
    const float lift = std::fabs(dx * dx * game->getTiltVelocityYBoost());
    if (powerUpType != 0) updatePowerUpClock(dt);
    // The bot moves before the camera and the culling, so both work from its position in this
    // frame.
    moveBotSideways(dx, lift);
    updateGameLayerPosition(dt);
    cullObjectFarBelow();
}

// Leaving one side brings the bot in at the other, with its lift kept. With a width of 640 the
// limits are -62 and 702: an x of -63 becomes 702, and 703 becomes -62. The comparisons are
// strict, so a bot placed exactly on a limit is not sent straight back.
void GamePlayScene::moveBotSideways(float dx, float lift)
{
    if (bot == nullptr) return;
    const float x = bot->getPositionX() + dx;
    const float y = bot->getPositionY() + lift;
    if (x < -BOT_HALF_WIDTH) {
        bot->setPosition(visibleSize.width + BOT_HALF_WIDTH, y);
    } else if (x > visibleSize.width + BOT_HALF_WIDTH) {
        bot->setPosition(-BOT_HALF_WIDTH, y);
    } else {
        bot->setPosition(x, y);
    }
}

void GamePlayScene::cullObjectFarBelow()
{
    if (bot == nullptr) return;
    // Orbs and score markers go as well as platforms, whatever their z-order: the lowest of the
    // objects more than a screen below the bot, one a frame. The bot itself is never that far.
    const float line = bot->getPositionY() - visibleSize.height;
    Node* lowest = nullptr;
    for (Node* const child : playLayer->getChildren()) {
        if (child->getPositionY() < line && (lowest == nullptr || child->getPositionY() < lowest->getPositionY())) {
            lowest = child;
        }
    }
    // Removed after the loop, since taking a child out during it would change the list being
    // walked.
    if (lowest != nullptr) playLayer->removeChild(lowest, true);
}

void GamePlayScene::onEventAcceleration(const Acceleration& acceleration, Event&)
{
    if (runState != PLAYING) return;
    tilt = static_cast<float>(acceleration.x);
    // Cuts off small tilts without rescaling the rest: with a margin of 0.05, 0.04 becomes 0 while
    // 0.06 stays 0.06.
    if (std::fabs(tilt) < game->getDeadZoneControlMargin()) tilt = 0.0f;
}

// The scene's own tag stands for a tap anywhere and launches the bot, but only from READY. The orb
// dialog opens only while the bot waits or the run is paused, so it cannot cover moving play. The
// pause tag needs no test here because onPauseGame makes its own.
void GamePlayScene::onEventClick(int clickTag, const Vec2&)
{
    if (clickTag == TAG_SCENE_LAYER && runState == READY) {
        onStartGame();
    } else if ((clickTag == TAG_ORB_ICON || clickTag == TAG_ORBS_LABEL) && (runState == READY || runState == PAUSED)) {
        if (GetOrbs* const dialog = GetOrbs::createDialog(fadingLayer)) dialog->show();
    } else if (clickTag == TAG_PAUSE_BUTTON) {
        onPauseGame();
    }
}

Node* GamePlayScene::getButtonForKey(KeyCode key)
{
    if (key == KeyCode::P) return getChildByTag(TAG_PAUSE_BUTTON);
    return KLayer::getButtonForKey(key);
}

// Makes the main key act like a tap anywhere, which onEventClick turns into the launch.
Node* GamePlayScene::getMainButton()
{
    return this;
}

void GamePlayScene::onBackButtonPressed()
{
    switch (runState) {
    case PAUSED:
        onResumeGame();
        break;
    case PLAYING:
        onPauseGame();
        break;
    case HOME:
        Director::getInstance().end();
        break;
    // The states in between, such as loading, waiting on the mound or launching, drop this scene
    // altogether and go to a new home scene.
    default:
        Director::getInstance().replaceScene(createScene(SHOW_HOME));
        break;
    }
}

void GamePlayScene::onEventNotification(const std::string& notification)
{
    if (notification == ORBS_CHANGED_NOTIFICATION) {
        orbsLabel->setString(std::to_string(game->getOrbs()));
    } else if (notification == RESUME_PLAY_NOTIFICATION) {
        onResumeGame();
    } else if (notification == PAUSE_PLAY_NOTIFICATION) {
        onPauseGame();
    }
}

void GamePlayScene::onPauseGame()
{
    if (runState != PLAYING) return;
    // Set before the rest, so a second request, say the pause button followed by a notification,
    // returns at the test above and adds no second overlay.
    runState = PAUSED;
    NbKeepScreenOn(false);
    physicsSpeed = 0.0f;
    // Nothing of the run moves or counts until it resumes: the step, the power-up clock, the
    // level change, every action and animation of the scene. The overlay and the dialogs keep
    // their own time.
    setClock(Clock::STOPPED);
    playMusicWithCrossFadeEffect("Music Pause.mp3");
    if (PauseLayer* const overlay = PauseLayer::create()) overlay->show(this);
}

void GamePlayScene::onResumeGame()
{
    if (runState != PAUSED) return;
    // Looked up by name, since no pointer to the overlay is kept. Resuming goes on even if none is
    // found.
    if (Node* const overlay = findDescendantByName(PauseLayer::NODE_NAME)) overlay->removeFromParentAndCleanup(true);
    runState = PLAYING;
    setClock(Clock::FOLLOW_PARENT);
    NbKeepScreenOn(true);
    // Pausing overwrote the speed with 0, so it is read from the game again.
    physicsSpeed = game->getPhysicsSpeed();
    playMusicWithCrossFadeEffect("Music Gameplay.mp3");
}

// Hides the run's counters, which showStartingAnimation brings back. HOME is set before the home
// layer exists, and its play callback relies on that state to get past the guard of
// preloadLevelsOnStart.
void GamePlayScene::showMainMenu()
{
    runState = HOME;
    orbsLabel->setVisible(false);
    orbIcon->setVisible(false);
    scoreLabel->setVisible(false);
    playMusicWithCrossFadeEffect("Music Title Screen.mp3");
    HomeLayer* const home = HomeLayer::create(showingMode);
    if (home == nullptr) return;
    home->setPlayCallback([this] { preloadLevelsOnStart(); });
    home->show(this);
}

void GamePlayScene::loadBot()
{
    bot = Bot::create();
    if (bot == nullptr) return;
    // Out of sight, 148 above the top edge: 1108 on a screen 960 high. The run start then moves it
    // to the mound or the saucer.
    bot->setPosition(visibleSize.width / 2.0f, visibleSize.height + 148.0f);
    bot->setTag(TAG_BOT);
    playLayer->addChild(bot, Z_BOT);
    // A plain pointer to the body that belongs to the bot, kept so that the run code can set
    // velocities directly.
    botBody = bot->getPhysicsBody();
    // The link from the launch animation to play: onStartGame starts the animation, and this
    // signal moves the run from LAUNCHING to PLAYING. Other signals are ignored.
    bot->launchCallback = [this](const std::string& signal) {
        if (signal == "start-play") onStartPlay();
    };
}
