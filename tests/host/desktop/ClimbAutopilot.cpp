#include "ClimbAutopilot.h"

#include "host/desktop/DesktopHostServices.h"
#include "host/common/Lifecycle.h"

#include "game/app/AppDelegate.h"
#include "game/app/HostServices.h"
#include "game/gameplay/GamePlayScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/events/InputFeed.h"
#include "engine/events/KeyCode.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/View.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr float FRAME_TIME = 1.0f / 60.0f;
// The home screen is up well before these frames; on a fresh install the daily bonus opens over
// it first, and the back key closes it.
constexpr long long CLOSE_DAILY_BONUS_FRAME = 40;
constexpr long long PLAY_FRAME = 90;
constexpr int PLAY_BUTTON_X = 400;
constexpr int PLAY_BUTTON_Y = 686;
// Anywhere on the screen below the head-up display.
constexpr int LAUNCH_TAP_X = 400;
constexpr int LAUNCH_TAP_Y = 500;
// How long the bot plays in the level after the transition before it is let fall, and how long
// the game-over overlay is watched.
constexpr long long NEW_LEVEL_PLAY_FRAMES = 180;
constexpr long long OVERLAY_FRAMES = 150;
// Tilt is given in steps that the script writes and reads back exactly.
constexpr float TILT_STEPS = 64.0f;
// A run that has not climbed for this long is stuck.
constexpr long long STALLED_FRAMES = 20 * 60;

const GamePlayScene* runningGamePlay()
{
    const engine::Scene* const scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) return nullptr;
    for (const engine::Node* child : scene->getChildren()) {
        if (const auto* gameplay = dynamic_cast<const GamePlayScene*>(child)) return gameplay;
    }
    return nullptr;
}

} // namespace

ClimbAutopilot::ClimbAutopilot(std::string dataDir, std::string log, unsigned int randomSeed)
    : dataDirectory(std::move(dataDir)), hostLog(std::move(log)), seed(randomSeed)
{

}

ClimbAutopilot::Result ClimbAutopilot::play(long long maxFrames)
{
    // As the desktop program starts headless, in the same order.
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(std::string(SKYPLINK_BINARY_DIR) + "/assets");
    files.setWritablePath(dataDirectory);
    engine::seedRandom(seed);
    engine::View::setDefaultFrameSize({540.0f, 960.0f});
    setHostServices(std::make_unique<desktop::DesktopHostServices>(files.getWritablePath(), hostLog));
    std::unique_ptr<engine::Application> app = createApplication();
    host::Lifecycle lifecycle(*app);
    engine::Director& director = engine::Director::getInstance();
    director.setRenderer(nullptr);

    if (app->applicationDidFinishLaunching()) {
        for (long long frame = 0; frame < maxFrames && phase != Phase::OVER; ++frame) {
            // A tap or the back key is let go before the frame after it.
            if (tapPending) engine::input::touchEnded(0, {static_cast<float>(tapX), static_cast<float>(tapY)});
            if (backPending) engine::input::keyReleased(engine::KeyCode::BACK);
            tapPending = false;
            backPending = false;
            decide(frame, runningGamePlay());
            const engine::View* const view = director.getView();
            if (view != nullptr && view->isAccelerometerEnabled() && !lifecycle.isInBackground()) {
                engine::input::acceleration(static_cast<double>(tilt), 0.0, -1.0);
            }
            engine::TextureCache::getInstance().waitForAsyncLoads();
            director.runFrame(FRAME_TIME);
            result.frames = frame + 1;
            if (director.isEndRequested()) break;
        }
    }
    director.reset();
    engine::AudioEngine::getInstance().close();
    setHostServices(nullptr);
    return result;
}

void ClimbAutopilot::decide(long long frame, const GamePlayScene* scene)
{
    if (scene == nullptr) return;
    if (scene->getAtmosphereIndex() != lastAtmosphere) {
        lastAtmosphere = scene->getAtmosphereIndex();
        result.atmospheres.emplace_back(frame, lastAtmosphere);
    }
    result.score = scene->getScore();
    if (scene->getPowerUpType() != 0) result.powerUpTaken = true;
    const RunState state = scene->getRunState();

    switch (phase) {
    case Phase::HOME:
        if (frame == CLOSE_DAILY_BONUS_FRAME) {
            engine::input::keyPressed(engine::KeyCode::BACK);
            backPending = true;
            result.script += std::to_string(frame) + " back\n";
        }
        if (frame == PLAY_FRAME) tap(frame, PLAY_BUTTON_X, PLAY_BUTTON_Y);
        if (state != HOME) phase = Phase::CLIMBING;
        break;
    case Phase::CLIMBING:
        if (state == READY && !launched) {
            tap(frame, LAUNCH_TAP_X, LAUNCH_TAP_Y);
            launched = true;
        }
        if (state == LOADING && launched) {
            // Left the level: the next one is being built.
            launched = false;
            ++levelsEntered;
            setTilt(frame, 0.0f);
        }
        if (state == PLAYING) {
            if (result.playingFrom == 0) result.playingFrom = frame;
            if (scene->getScore() > bestScore || levelsEntered > 0) {
                bestScore = scene->getScore();
                lastClimb = frame;
            }
            if (frame - lastClimb > STALLED_FRAMES) {
                phase = Phase::OVER;
                break;
            }
            steer(frame, *scene);
            if (levelsEntered > 0 && ++playingInNewLevel >= NEW_LEVEL_PLAY_FRAMES) {
                result.transitionPassed = true;
                phase = Phase::FALLING;
            }
        }
        if (state == HIT || state == FALLEN || state == GAME_OVER) phase = Phase::FALLING;
        break;
    case Phase::FALLING:
        if (state == PLAYING) steer(frame, *scene);
        if (state == FALLEN) result.fell = true;
        if (state == GAME_OVER && ++overFrames >= OVERLAY_FRAMES) phase = Phase::OVER;
        break;
    case Phase::OVER:
        break;
    }
}

void ClimbAutopilot::steer(long long frame, const GamePlayScene& scene)
{
    // The desktop program's own steering: climbing, the best platform within reach; falling, where
    // the fewest platforms lie below.
    const desktop::PlayField field = reader.read(scene, FRAME_TIME);
    const desktop::Steering::Plan plan = phase == Phase::CLIMBING ? steering.steer(field) : steering.letGo(field);
    setTilt(frame, std::round(plan.tilt * TILT_STEPS) / TILT_STEPS);
}

void ClimbAutopilot::tap(long long frame, int x, int y)
{
    engine::input::touchBegan(0, {static_cast<float>(x), static_cast<float>(y)});
    tapPending = true;
    tapX = x;
    tapY = y;
    result.script += std::to_string(frame) + " tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

void ClimbAutopilot::setTilt(long long frame, float value)
{
    if (value == tilt) return;
    tilt = value;
    char line[64];
    std::snprintf(line, sizeof line, "%lld tilt %.6f\n", frame, static_cast<double>(value));
    result.script += line;
}
