/*
 * Shows a logo with turning gears while the game's pictures load, then swaps in the gameplay
 * scene. init draws the logo first and then queues the loads, and every completion comes back to
 * textureLoadedCallBack, which counts it in loadedTextureCount. The completion that brings the
 * count to TEXTURE_COUNT registers the game's sprite sheets, preloads sounds and schedules
 * sheduleCallback, which builds the next scene. onExit drops the logo's own sheet.
 */
#include "game/app/SplashScene.h"

#include "game/app/HostBridge.h"
#include "game/app/KvoGame.h"
#include "game/gameplay/GamePlayScene.h"
#include "game/screens/HomeLayer.h"

#include "engine/actions/RepeatActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/core/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyboardListener.h"
#include "engine/platform/Director.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <new>

namespace {

const char* const LOGO_SHEET = "splash.plist";
const char* const LOGO_PAGE = "splash.png";

// In the order they are requested.
const char* const BACKGROUND_TEXTURES[SplashScene::TEXTURE_COUNT] = {
    "game1.png", "game2.png", "game3.png",
    "bot-while-preload.png",
    "waves-z-2.png", "waves-z-1.png", "waves-z-0.png",
    "game-clouds-back-1.png", "game-clouds-back-2.png", "game-clouds-back-3.png",
    "game-clouds-front-1.png", "game-clouds-front-2.png", "game-clouds-front-3.png",
    "stars-layer.png",
    "parallax-cloud-free-float.png", "parallax-cloud-left-float1.png", "parallax-cloud-left-float2.png",
    "parallax-cloud-right-float1.png", "parallax-cloud-right-float2.png", "parallax-cloud-right-float3.png",
    "parallax-star-free-float.png",
    "outer-screen-glow.png", "bot-quit-look.png", "cloud-transition.png", "launch-clouds.png",
    "spine/bot.png", "spine/launch_mound.png", "spine/logotype.png", "spine/ufo.png",
    "spine/enemy_spiral.png", "spine/enemy_winged.png", "spine/orb.png",
    "spine/platform_breaking_large.png", "spine/platform_breaking_medium.png",
    "spine/platform_breaking_small.png", "spine/platform_jumpy.png", "spine/powerup_horn.png",
    "spine/powerup_vacuum.png", "spine/powerup_wing.png", "spine/sun.png",
};

constexpr float HAND_OVER_DELAY = 0.1f;
const char* const HAND_OVER_KEY = "splash-hand-over";

engine::Action* turningForever(float secondsPer45Degrees)
{
    return engine::RepeatForever::create(engine::RotateBy::create(secondsPer45Degrees, 45.0f));
}

} // namespace

engine::Scene* SplashScene::createScene()
{
    engine::Scene* const scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    if (SplashScene* const layer = create()) scene->addChild(layer);
    return scene;
}

SplashScene* SplashScene::create()
{
    // The nothrow form yields null when memory runs out, and the && then skips init, so a null
    // layer is never initialised.
    auto* const layer = new (std::nothrow) SplashScene();
    return engine::autoreleaseIfInitialised(layer, layer && layer->init());
}

bool SplashScene::init()
{
    if (!initWithColor(engine::Color4B{224, 12, 12, 255})) return false;

    engine::KeyboardListener* const keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [](engine::KeyCode key, engine::Event&) {
        if (key == engine::KeyCode::BACK) engine::Director::getInstance().end();
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    // Zeroed before the requests go out. Resetting it later could wipe completions already
    // counted, and the total would then never reach TEXTURE_COUNT.
    loadedTextureCount = 0;
    addLogo();
    loadTexturesInBackground();
    return true;
}

void SplashScene::onExit()
{
    engine::ColorLayer::onExit();
    // The picture itself goes with the last of the splash's sprites.
    engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(LOGO_SHEET);
    engine::TextureCache::getInstance().removeTextureForKey(LOGO_PAGE);
}

void SplashScene::addLogo()
{
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    // The sprites below are looked up by frame name, so the sheet has to be registered first.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(LOGO_SHEET, LOGO_PAGE);

    // Stays 0 when the logo frame is missing, which puts the brain at the centre of the screen
    // instead of above the logo.
    float logoHeight = 0.0f;
    if (engine::Sprite* const logo = engine::Sprite::createWithSpriteFrameName("kvoworks.png")) {
        logo->setPosition(screen.width / 2.0f, screen.height / 2.0f);
        addChild(logo);
        logoHeight = logo->getContentSize().height;
    }

    engine::Sprite* const brain = engine::Sprite::createWithSpriteFrameName("brain.png");
    if (brain == nullptr) return;
    // Whole units only: with a screen height of 1420 and a logo height of 101, 710 + 151.5 is cut
    // to 861.
    brain->setPosition(screen.width / 2.0f, std::trunc(screen.height / 2.0f + 1.5f * logoHeight));
    addChild(brain);

    const engine::Size brainSize = brain->getContentSize();
    if (engine::Sprite* const bigGear = engine::Sprite::createWithSpriteFrameName("big-gear.png")) {
        // The gears are children of the brain, so their positions are fractions of its size, not
        // of the screen: a 200 x 100 brain puts this one at (150, 30).
        bigGear->setPosition(0.75f * brainSize.width, 0.3f * brainSize.height);
        bigGear->runAction(turningForever(1.0f));
        brain->addChild(bigGear);
    }
    if (engine::Sprite* const smallGear = engine::Sprite::createWithSpriteFrameName("small-gear.png")) {
        smallGear->setPosition(0.65f * brainSize.width, 0.625f * brainSize.height);
        smallGear->runAction(turningForever(0.8f));
        brain->addChild(smallGear);
    }
}

// Sends one request per entry of BACKGROUND_TEXTURES. TEXTURE_COUNT both sizes that array and is
// the total awaited, so change it together with the list: a surplus name does not compile, and a
// missing one leaves a null name at the end.
void SplashScene::loadTexturesInBackground()
{
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    // Each request keeps the layer alive until its completion has run.
    const engine::RefPtr<SplashScene> self(this);
    for (const char* file : BACKGROUND_TEXTURES) {
        textures.addImageAsync(file, [self](engine::Texture* texture) { self->textureLoadedCallBack(texture); });
    }
    // Not counted: the hand-over never waits for them, and the home screen loads any still missing.
    HomeLayer::preloadMoundPages();
}

// The texture is ignored on purpose: a failed load counts like a good one, since otherwise a
// single missing picture would hold the splash for ever.
void SplashScene::textureLoadedCallBack(engine::Texture*)
{
    ++loadedTextureCount;
    // Equality lets the steps below run once: completion 39 returns here, 40 goes on.
    if (loadedTextureCount != TEXTURE_COUNT) return;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("game1.plist", "game1.png");
    frames.addSpriteFramesWithFile("game2.plist", "game2.png");
    frames.addSpriteFramesWithFile("game3.plist", "game3.png");
    KvoGame::getInstance()->preloadSounds();
    scheduleOnce([this](float dt) { sheduleCallback(dt); }, HAND_OVER_DELAY, HAND_OVER_KEY);
}

void SplashScene::sheduleCallback(float)
{
    // Reports 0 when no score is stored yet.
    NbUpdateScore(KvoGame::getInstance()->getHighScore());
    engine::Scene* const next = GamePlayScene::createScene(SHOW_HOME_ENTRANCE);
    if (next == nullptr) {
        // What it lacks has been told as it failed to load; the splash would otherwise wait for ever.
        engine::MessageBox::show(NOT_STARTED_TEXT, NOT_STARTED_TITLE);
        engine::Director::getInstance().end();
        return;
    }
    engine::Director::getInstance().replaceScene(next);
}
