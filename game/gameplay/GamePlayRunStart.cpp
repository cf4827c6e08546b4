/*
 * Takes a run from the home screen or a fresh scene up to the moment play begins, moving runState
 * from LOADING to READY, LAUNCHING and PLAYING, with INTRO before READY when the saucer is shown.
 * The splash hides the building of the first levels; once it is gone the ground, the bot and the
 * mound are made, and the bot either rises with the mound or is dropped onto it by the saucer. A
 * tap then starts the launch animation, and a signal from the bot starts play itself. The steps
 * are chained by delays and callbacks, so each one tests runState to ignore a repeated or late
 * call.
 */
#include "game/gameplay/GamePlayScene.h"

#include "game/app/HostBridge.h"
#include "game/app/KvoGame.h"
#include "game/data/LevelHelper.h"
#include "game/data/StageHelper.h"
#include "game/objects/Bot.h"
#include "game/ui/KvoLabel.h"

#include "engine/actions/Actions.h"
#include "engine/core/RefPtr.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

using namespace engine;

namespace {

constexpr int LEVELS_AT_START = 4;
constexpr float LOADING_SECONDS = 1.0f;
// The levels are built once the splash is on screen.
constexpr float LEVELS_BUILD_DELAY = 0.2f;
// Longer than LOADING_SECONDS, so the splash has removed itself, and longer than
// LEVELS_BUILD_DELAY, so the rebound list is filled before the rebound runs over it.
constexpr float STARTING_ANIMATION_DELAY = 1.1f;
constexpr const char* STARTING_ANIMATION_KEY = "show starting animation";

// The same order as the head-up display. The splash is added later, so it is still drawn over it.
constexpr int Z_SPLASH = 5;
constexpr int Z_GROUND = 0;
constexpr int Z_TILT_HINT = 4;
constexpr int Z_LAUNCH_MOUND = 0;
// Inside the play layer the bot has order 2, between the hole at 1 and the saucer at 3, so it
// shows in front of the one and behind the other.
constexpr int Z_SAUCER_HOLE = 1;
constexpr int Z_SAUCER = 3;

constexpr float GROUND_Y = -148.0f;
constexpr float MOUND_SCALE = 0.5f;
constexpr Size MOUND_SIZE{367.0f, 771.0f};
constexpr float MOUND_BODY_FRACTION = 0.95f;
// The mound's rise into view, and where the bot waits on it.
constexpr float MOUND_START_Y = -386.0f;
constexpr float MOUND_BELOW_Y = -400.0f;
constexpr float BOT_BELOW_Y = 36.0f;
// Shared by the mound and the bot, so their distance stays the same on the way up: the mound goes
// from -400 to -146, the bot from 36 to 290.
constexpr float RISE = 254.0f;
constexpr float RISE_SECONDS = 0.5f;

constexpr float SAUCER_SCALE = 0.5f;
constexpr float SAUCER_BELOW_TOP = 200.0f;
constexpr float BOT_DROP_BELOW_TOP = 170.0f;
constexpr float BOT_DROP_VELOCITY = -50.0f;
constexpr float SAUCER_PHYSICS_SPEED = 3.0f;
// Ends at the same height as the ordinary rise: -386 + 240 = -146, as is -400 + 254.
constexpr float SAUCER_MOUND_RISE = 240.0f;

constexpr float LAUNCH_VELOCITY = 400.0f;

// The skeleton pages of the objects the levels are built from. They are asked for as the splash
// shows, so that the frame building the levels decodes none of them: the start-up loads most, not
// the enemies in the hat, which appear only now and then.
const char* const LEVEL_OBJECT_PAGES[] = {
    "spine/orb.png",
    "spine/enemy_spiral.png",
    "spine/enemy_spiral_coonhat.png",
    "spine/enemy_winged.png",
    "spine/enemy_winged_coonhat.png",
    "spine/powerup_horn.png",
    "spine/powerup_vacuum.png",
    "spine/powerup_wing.png",
};

// An edge that stays put and reports its contacts with bodies of any category. Null when the body
// cannot be made, which the caller has to test.
PhysicsBody* createStaticLine(float length)
{
    PhysicsBody* const body =
        PhysicsBody::createEdgeSegment({0.0f, 0.0f}, {length, 0.0f}, PhysicsMaterial{1.0f, 0.0f, 1.0f}, 1.0f);
    if (body == nullptr) return nullptr;
    body->setDynamic(false);
    body->setContactTestBitmask(PhysicsBody::ALL_BITS);
    return body;
}

// Does nothing for a node that is not a skeleton, such as the plain node that stands in for a
// mound whose skeleton failed to load.
void playAnimation(Node* node, const char* animation, bool loop)
{
    if (auto* const skeleton = dynamic_cast<SkeletonNode*>(node)) skeleton->setAnimation(0, animation, loop);
}

// The callers position and add the result without a null test, so a missing frame costs the
// picture and not the run.
Sprite* frameOrBlank(const std::string& frameName)
{
    Sprite* const picture = Sprite::createWithSpriteFrameName(frameName);
    return picture != nullptr ? picture : Sprite::create();
}

} // namespace

void GamePlayScene::preloadLevelsOnStart()
{
    // A run starts from the home screen or from a fresh scene, once.
    if ((runState != HOME && runState != INTRO) || bot != nullptr) return;
    // Without a level catalogue a run would build empty levels, one after the other, for ever:
    // the player is told again and the home screen comes back.
    if (!levelHelper->hasLevels()) {
        MessageBox::show("JSON Parsing error", "Error Code:100!");
        showMainMenu();
        return;
    }
    // Set at once, because the bot appears only 1.1 s later: until then this state is what makes a
    // second call return at the guard above.
    runState = LOADING;
    showSplash(LOADING_SECONDS, true);
    // No callback is passed and nothing waits for the pages; the levels are built after their
    // fixed delay whether or not the loading is done.
    for (const char* page : LEVEL_OBJECT_PAGES) TextureCache::getInstance().addImageAsync(page, nullptr);
    scheduleOnce([this](float elapsed) { showStartingAnimation(elapsed); }, STARTING_ANIMATION_DELAY,
                 STARTING_ANIMATION_KEY);
    // Has to come before the levels are built, since their stages are stacked upwards from this
    // offset.
    stageHelper->setPosOffsetY(visibleSize.height / 2.0f);
    runAction(Sequence::create({DelayTime::create(LEVELS_BUILD_DELAY), CallFunc::create([this] {
                                    // Only level 1 is marked as first, which gives its opening
                                    // stages their raised start. The cloud region comes after the
                                    // loop because it sits on top of the levels loaded.
                                    for (int level = 1; level <= LEVELS_AT_START; ++level) {
                                        loadLevel(level, level == 1);
                                        levelHelper->setLastLoadedLevel(level);
                                    }
                                    createCloudTranstionRegion();
                                })}));
}

void GamePlayScene::showSplash(float duration, bool withBot)
{
    Layer* const splash = Layer::create();
    addChild(splash, Z_SPLASH);

    if (KvoLabel* const label = KvoLabel::create(game->getLocalizedString("loading"), 68.0f, LABEL_TYPE_NEW_TTF)) {
        label->setColor(0, 0, 0);
        label->setNormalizedPosition({0.5f, 0.75f});
        splash->addChild(label);
    }
    Sprite* const barBackground = frameOrBlank("loading-bg.png");
    barBackground->setNormalizedPosition({0.5f, 0.68f});
    splash->addChild(barBackground);

    ProgressBar* const bar = ProgressBar::create(frameOrBlank("loading-bar.png"));
    bar->setType(ProgressBar::Type::BAR);
    // The bar widens from its left end; the change rate of 0 in y keeps its height constant.
    bar->setMidpoint({0.0f, 0.0f});
    bar->setBarChangeRate({1.0f, 0.0f});
    bar->setNormalizedPosition({0.5f, 0.68f});
    splash->addChild(bar);

    if (withBot) {
        if (Sprite* const picture = Sprite::create("bot-while-preload.png")) {
            picture->setAnchorPoint({0.5f, 0.0f});
            picture->setPosition(visibleSize.width / 2.0f, -300.0f);
            splash->addChild(picture);
        }
    }

    bar->setPercentage(0.0f);
    bar->runAction(ProgressFromTo::create(duration, 0.0f, 100.0f));
    // The bar and the splash share one duration, so the splash goes as the bar reaches 100, taking
    // its children with it.
    splash->runAction(Sequence::create({DelayTime::create(duration), RemoveSelf::create()}));
}

void GamePlayScene::showStartingAnimation(float)
{
    orbsLabel->setVisible(true);
    orbIcon->setVisible(true);
    scoreLabel->setVisible(true);
    loadHighScores();
    playMusicWithCrossFadeEffect("Music Gameplay.mp3");
    createGround();
    loadBot();
    Node* const mound = createLaunchMound();

    if (game->getShowUFO()) {
        // Cleared before the attempt, so the request is used up even if the saucer cannot be
        // loaded. In that case the ordinary rise below takes over.
        game->setShowUFO(false);
        if (showSaucerIntro()) return;
    }
    runState = READY;
    placeBelowLaunchMound(mound);
    riseOntoLaunchMound(mound);
    showObjectsReboundAnimation(0.0f);
}

void GamePlayScene::createGround()
{
    Node* const ground = Node::create();
    // Starts two screen widths to the left and is five long, so it reaches two widths past the
    // right edge: with a width of 640 it spans -1280 to 1920.
    ground->setPosition(-2.0f * visibleSize.width, GROUND_Y);
    if (PhysicsBody* const body = createStaticLine(5.0f * visibleSize.width)) ground->setPhysicsBody(body);
    addChild(ground, Z_GROUND, TAG_GROUND);
}

Node* GamePlayScene::createLaunchMound()
{
    // Without its skeleton the mound still carries the bot, unseen.
    Node* mound = SkeletonNode::create("spine/launch_mound.skel", "spine/launch_mound.atlas", MOUND_SCALE);
    if (mound == nullptr) mound = Node::create();
    mound->setContentSize(MOUND_SIZE);
    PhysicsBody* const body =
        PhysicsBody::createBox({MOUND_SIZE.width * MOUND_BODY_FRACTION, MOUND_SIZE.height * MOUND_BODY_FRACTION});
    if (body != nullptr) {
        body->setPositionOffset({-MOUND_SIZE.width / 2.0f, -MOUND_SIZE.height / 2.0f});
        // The mound is moved by actions alone; as a dynamic body it would also fall under gravity.
        body->setDynamic(false);
        body->setContactTestBitmask(PhysicsBody::ALL_BITS);
        body->setCategoryBitmask(1);
        body->setCollisionBitmask(2);
        mound->setPhysicsBody(body);
    }
    mound->setPosition(visibleSize.width / 2.0f, MOUND_START_Y);
    playLayer->addChild(mound, Z_LAUNCH_MOUND, TAG_LAUNCH_MOUND);
    playAnimation(mound, "idle", true);
    return mound;
}

void GamePlayScene::placeBelowLaunchMound(Node* mound)
{
    bot->setPosition(visibleSize.width / 2.0f, BOT_BELOW_Y);
    mound->setPosition(visibleSize.width / 2.0f, MOUND_BELOW_Y);
}

void GamePlayScene::riseOntoLaunchMound(Node* mound)
{
    mound->runAction(MoveBy::create(RISE_SECONDS, {0.0f, RISE}));
    if (bot != nullptr) bot->runAction(MoveBy::create(RISE_SECONDS, {0.0f, RISE}));
}

// Until the "enter-bot" event the bot waits above the screen with the world at speed 0. The event
// places it under the saucer, gives it a downward velocity and runs the world at speed 3, while
// the mound rises to meet it. The contact with the mound then ends the intro.
bool GamePlayScene::showSaucerIntro()
{
    const Vec2 hover{visibleSize.width / 2.0f, visibleSize.height - SAUCER_BELOW_TOP};
    SkeletonNode* const hole = SkeletonNode::create("spine/ufo.skel", "spine/ufo.atlas", SAUCER_SCALE);
    SkeletonNode* const saucer = SkeletonNode::create("spine/ufo.skel", "spine/ufo.atlas", SAUCER_SCALE);
    if (hole == nullptr || saucer == nullptr) return false;

    runState = INTRO;
    hole->setPosition(hover);
    saucer->setPosition(hover);
    playLayer->addChild(hole, Z_SAUCER_HOLE);
    playLayer->addChild(saucer, Z_SAUCER);

    saucer->setEventListener([this](const TrackEntry&, const std::string& event) {
        if (event != "enter-bot" || bot == nullptr) return;
        bot->setPosition(visibleSize.width / 2.0f, visibleSize.height - BOT_DROP_BELOW_TOP);
        if (botBody != nullptr) botBody->setVelocity({0.0f, BOT_DROP_VELOCITY});
        physicsSpeed = SAUCER_PHYSICS_SPEED;
        if (Node* const mound = playLayer->getChildByTag(TAG_LAUNCH_MOUND)) {
            mound->runAction(MoveBy::create(1.0f, {0.0f, SAUCER_MOUND_RISE}));
        }
    });
    // The saucer's listener holds the hole by a counted reference, so the hole exists when the
    // animation ends. The saucer itself is captured as a plain pointer: a counted one inside its
    // own listener would keep it alive for good.
    const RefPtr<SkeletonNode> holeKept(hole);
    saucer->setEndListener([saucer, holeKept](const TrackEntry&) {
        FiniteTimeAction* const leave = Sequence::create({DelayTime::create(0.1f), RemoveSelf::create()});
        // A running action belongs to one node, so the hole gets its own copy.
        holeKept->runAction(leave->clone());
        saucer->runAction(leave);
    });
    // Started after both listeners are in place, so that no event or end is missed.
    saucer->setAnimation(0, "default", false);
    hole->setAnimation(0, "hole", false);
    return true;
}

bool GamePlayScene::onBotContactWithLaunchMound(PhysicsContact&)
{
    // Only the bot dropped by the saucer lands here; a bot that stands on the mound or leaves it
    // touches it without effect.
    if (runState != INTRO) return true;
    // Changed first, so further contacts with the mound fall out at the test above.
    runState = READY;
    physicsSpeed = 0.0f;
    if (botBody != nullptr) botBody->setVelocity({0.0f, 0.0f});
    // With the world stopped the hop is an action: up 50 and back to the same spot in 0.3 s. The
    // rebound below waits for the same 0.3 s and starts as the hop ends.
    if (bot != nullptr) bot->runAction(JumpTo::create(0.3f, bot->getPosition(), 50.0f, 1));
    showObjectsReboundAnimation(0.3f);
    return true;
}

// Moves each node relative to where it is, undoing the half screen by which the opening stages
// were raised: with a height of 960, 480 down. A second call on the same list would lower the
// nodes again.
void GamePlayScene::showObjectsReboundAnimation(float delay)
{
    for (Node* const node : reboundList) {
        node->runAction(Sequence::create(
            {DelayTime::create(delay), EaseBounceOut::create(MoveBy::create(1.0f, {0.0f, -visibleSize.height / 2.0f}))}));
    }
}

// Play does not begin here: the bot's launch callback, set in loadBot, calls onStartPlay on the
// "start-play" signal. A second tap finds LAUNCHING and does nothing.
void GamePlayScene::onStartGame()
{
    if (runState != READY) return;
    runState = LAUNCHING;
    if (bot != nullptr) bot->setAnimation(0, "launch", false);
    game->playSound("Wee_10.mp3", true, -1.0f);
    if (Node* const clouds = playLayer->getChildByName(LAUNCH_CLOUDS_NAME)) clouds->runAction(FadeOut::create(2.0f));
}

void GamePlayScene::onStartPlay()
{
    if (runState != LAUNCHING) return;
    runState = PLAYING;
    NbKeepScreenOn(true);
    // The world stood still while the bot waited on the mound; from here update steps it again,
    // and the velocity set next carries the bot upwards.
    physicsSpeed = game->getPhysicsSpeed();
    if (botBody != nullptr) botBody->setVelocity({0.0f, LAUNCH_VELOCITY});
    if (Node* const mound = playLayer->getChildByTag(TAG_LAUNCH_MOUND)) {
        playAnimation(mound, "bounce", false);
        mound->runAction(Sequence::create({DelayTime::create(1.0f), RemoveSelf::create()}));
    }
    showTiltInstructions();
    if (Node* const pauseButton = getChildByTag(TAG_PAUSE_BUTTON)) pauseButton->setVisible(true);
}

void GamePlayScene::showTiltInstructions()
{
    if (game->isTiltInstructionsSeen()) return;
    Sprite* const hint = frameOrBlank("tilt-instructions.png");
    hint->setNormalizedPosition({0.5f, 0.14f});
    // Lets the label fade together with the picture. The whole hint lasts 0.3 + 0.7 + 3.0 + 1.0 =
    // 5 s.
    hint->setCascadeOpacityEnabled(true);
    hint->setOpacity(0);
    addChild(hint, Z_TILT_HINT);
    if (KvoLabel* const label = KvoLabel::create(game->getLocalizedString("tilt"), 26.0f, LABEL_TYPE_NEW_TTF)) {
        label->setColor(0, 0, 0);
        label->setNormalizedPosition({0.5f, 0.5f});
        hint->addChild(label);
    }
    hint->runAction(Sequence::create(
        {DelayTime::create(0.3f), FadeIn::create(0.7f), DelayTime::create(3.0f), FadeOut::create(1.0f)}));
    // Noted as soon as the hint starts, not when it has faded out, so a run cut short still counts
    // it as seen.
    game->setTiltInstructionsSeen();
}
