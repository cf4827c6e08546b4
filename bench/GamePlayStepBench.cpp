// Cost of one frame of a run in play, without drawing: the gameplay scene's step (the physics
// world at the play speed with the contact handler, the power-up clock, the tilt, the camera,
// score and sky, the culling), the drifting clouds, and every action of the level's objects. The
// run is the game's own: levels 1 to 4 built from the shipped stage maps, the bot launched from the
// mound. The bot bounces on whatever it meets; near the bottom of the screen it is thrown up again
// as if it had landed, and a strike does not end the run, so it stays in play.
#include "game/app/KvoGame.h"
#include "game/gameplay/GamePlayScene.h"
#include "game/objects/Bot.h"

#include "engine/events/InputFeed.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr float SCREEN_HEIGHT = 1420.0f;
constexpr float BOUNCE_VELOCITY = 290.0f;

GamePlayScene* runningGamePlay()
{
    const Scene* const scene = Director::getInstance().getRunningScene();
    if (scene == nullptr || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<GamePlayScene*>(scene->getChildren().front());
}

bool runUntil(RunState state, int maxFrames)
{
    for (int frame = 0; frame < maxFrames; ++frame) {
        const GamePlayScene* const scene = runningGamePlay();
        if (scene != nullptr && scene->getRunState() == state) return true;
        Director::getInstance().runFrame(FRAME);
    }
    return false;
}

// A run of the game in play, started the way a player starts one.
GamePlayScene* startRun()
{
    char folder[] = "/tmp/skyplink-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) return nullptr;
    FileUtils& files = FileUtils::getInstance();
    files.setAssetRoot(std::string(SKYPLINK_BINARY_DIR) + "/assets");
    files.setSearchFolders({"w800"});
    files.setWritablePath(folder);
    for (const char* sheet : {"game1.plist", "game2.plist", "game3.plist"}) {
        if (!SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) return nullptr;
    }
    KvoGame::getInstance()->setShowUFO(false);
    Director::getInstance().runWithScene(GamePlayScene::createScene(SHOW_NEW_RUN));
    if (!runUntil(READY, 600)) return nullptr;
    input::touchBegan(0, {400.0f, 700.0f});
    Director::getInstance().runFrame(FRAME);
    input::touchEnded(0, {400.0f, 700.0f});
    if (!runUntil(PLAYING, 600)) return nullptr;
    return runningGamePlay();
}

void keepInPlay(GamePlayScene& scene, long frame)
{
    // Struck by an enemy or spikes: on with the run all the same.
    if (scene.getRunState() == HIT) scene.setRunState(PLAYING);
    Bot* const bot = scene.getBot();
    PhysicsBody* const body = bot->getPhysicsBody();
    const float onScreen = bot->getPositionY() + scene.getPlayLayer()->getPositionY();
    if (onScreen < 200.0f && body->getVelocity().y < 0.0f) body->setVelocity({0.0f, BOUNCE_VELOCITY});
    // A slow sway across the screen, so the bot meets what the levels hold.
    if (frame % 30 == 0) input::acceleration(0.2 * std::sin(static_cast<double>(frame) / 90.0), 0.0, -1.0);
}

void BM_GamePlayFrameInPlay(benchmark::State& state)
{
    static GamePlayScene* const scene = startRun();
    if (scene == nullptr) {
        state.SkipWithError("the run did not start");
        return;
    }
    static long frame = 0;
    for (auto _ : state) {
        keepInPlay(*scene, frame++);
        Director::getInstance().runFrame(FRAME);
    }
    if (scene->getRunState() != PLAYING) state.SkipWithError("the run left play");
    state.counters["score"] = scene->getScore();
    state.counters["objects"] = static_cast<double>(scene->getPlayLayer()->getChildrenCount());
}
// Ten seconds of play a repetition.
BENCHMARK(BM_GamePlayFrameInPlay)->Iterations(600)->Repetitions(10)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
