// The frame of the loading splash that builds levels 1 to 4 of a new run from the shipped stage
// maps: every platform, enemy, orb and power-up with its picture, skeleton and body, and the cloud
// band above. Each iteration starts a new run in a fresh scene with the same seed and times only
// that frame; the pictures are loaded by then, as in the game. Beside the real time, the counter
// cpu_ms gives the main thread's processor time of the frame, steadier on a busy machine.
#include "game/app/KvoGame.h"
#include "game/data/LevelHelper.h"
#include "game/gameplay/GamePlayScene.h"

#include "engine/core/Random.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int LEVELS_AT_START = 4;
// The splash builds the levels a fraction of a second after it shows.
constexpr int MOST_FRAMES_TO_BUILD = 120;

bool prepareAssets()
{
    char folder[] = "/tmp/skyplink-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) return false;
    FileUtils& files = FileUtils::getInstance();
    files.setAssetRoot(std::string(SKYPLINK_BINARY_DIR) + "/assets");
    files.setSearchFolders({"w1600"});
    files.setWritablePath(folder);
    for (const char* sheet : {"game1.plist", "game2.plist", "game3.plist"}) {
        if (!SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) return false;
    }
    KvoGame::getInstance()->setShowUFO(false);
    return true;
}

const GamePlayScene* runningGamePlay()
{
    const Scene* const scene = Director::getInstance().getRunningScene();
    if (scene == nullptr || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<const GamePlayScene*>(scene->getChildren().front());
}

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct FrameTime {
    double real = -1.0;
    double processor = 0.0;
};

// Runs frames of a new run until the one that builds the levels; its times in seconds, a negative
// real time when no frame built them.
FrameTime timeLevelBuildingFrame()
{
    seedRandom(1);
    LevelHelper::getInstance()->setLastLoadedLevel(0);
    Director& director = Director::getInstance();
    director.runWithScene(GamePlayScene::createScene(SHOW_NEW_RUN));
    for (int frame = 0; frame < MOST_FRAMES_TO_BUILD; ++frame) {
        const double processorStart = threadSeconds();
        const auto start = std::chrono::steady_clock::now();
        director.runFrame(FRAME);
        const auto end = std::chrono::steady_clock::now();
        const double processorEnd = threadSeconds();
        if (LevelHelper::getInstance()->getLastLoadedLevel() == LEVELS_AT_START) {
            return {std::chrono::duration<double>(end - start).count(), processorEnd - processorStart};
        }
    }
    return {};
}

void BM_BuildLevelsOneToFour(benchmark::State& state)
{
    static const bool prepared = prepareAssets();
    if (!prepared) {
        state.SkipWithError("the assets did not load");
        return;
    }
    double processor = 0.0;
    for (auto _ : state) {
        const FrameTime time = timeLevelBuildingFrame();
        if (time.real < 0.0) {
            state.SkipWithError("no frame built the levels");
            break;
        }
        state.SetIterationTime(time.real);
        processor += time.processor;
    }
    state.counters["cpu_ms"] = benchmark::Counter(processor * 1000.0, benchmark::Counter::kAvgIterations);
    if (const GamePlayScene* const scene = runningGamePlay()) {
        state.counters["objects"] = static_cast<double>(scene->getPlayLayer()->getChildrenCount());
    }
}
BENCHMARK(BM_BuildLevelsOneToFour)->UseManualTime()->Iterations(20)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
