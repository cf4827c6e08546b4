// Whole runs of the game played by its autopilot, headless and drawn offscreen at a phone's frame
// (1080 x 1920 pixels, so the large pictures): how long a frame takes, the game's logic and the
// drawing apart; how long start-up takes until the home screen's first frame is drawn; how long
// the frame takes that builds levels 1 to 4 when a run starts; and the memory the process needed
// at its peak. Run it on a release build:
//
//   bench_FrameHarness [--runs N] [--seed N] [--frame WxH] [--assets DIR]
//
// Every frame lasts 1/60 s of game time, as headless; the figures are the machine's real times.
// The longest frames of the game's logic are listed with what happened in them (the run's state,
// objects added to the play layer, sounds started), to tell where to look.
#include "bench/FillRateFloor.h"

#include "host/desktop/Autopilot.h"
#include "host/desktop/DesktopHostServices.h"
#include "host/desktop/Display.h"
#include "host/desktop/HostCommands.h"
#include "host/common/Lifecycle.h"
#include "host/desktop/Options.h"
#include "host/desktop/ScriptPlayer.h"

#include "game/app/AppDelegate.h"
#include "game/data/LevelHelper.h"
#include "game/gameplay/GamePlayScene.h"
#include "game/screens/HomeLayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/events/InputFeed.h"
#include "engine/platform/AllocatorArenas.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/View.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr float FRAME_TIME = 1.0f / 60.0f;
constexpr long long DEFAULT_RUNS = 3;
constexpr long long MOST_FRAMES = 400000;
// A frame that adds this many objects to the play layer has built levels.
constexpr std::size_t LEVEL_OBJECTS = 50;
constexpr int LEVELS_AT_START = 4;
constexpr std::size_t LONGEST_FRAMES_LISTED = 8;
constexpr int FLOOR_FRAMES = 300;
constexpr long long MEMORY_MARK_FRAME = 1000;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Spread {
    double median = 0.0;
    double p99 = 0.0;
    double max = 0.0;
};

Spread spreadOf(std::vector<double> times)
{
    Spread spread;
    if (times.empty()) return spread;
    std::sort(times.begin(), times.end());
    const auto at = [&times](double share) {
        return times[std::min(times.size() - 1, static_cast<std::size_t>(share * static_cast<double>(times.size())))];
    };
    spread.median = at(0.5);
    spread.p99 = at(0.99);
    spread.max = times.back();
    return spread;
}

// Resident memory now, in MB.
double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Draws the fill-rate floor for a number of frames and appends each frame's time.
void timeFloor(engine::Renderer& renderer, engine::Scene& floor, std::vector<double>& times)
{
    for (int i = 0; i < FLOOR_FRAMES; ++i) {
        const Clock::time_point start = Clock::now();
        renderer.drawScene(floor);
        times.push_back(millisecondsSince(start));
    }
}

const GamePlayScene* gameplayScene()
{
    const engine::Scene* const scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) return nullptr;
    for (engine::Node* const child : scene->getChildren()) {
        if (auto* const gameplay = dynamic_cast<const GamePlayScene*>(child)) return gameplay;
    }
    return nullptr;
}

bool showsHomeScreen()
{
    const GamePlayScene* const scene = gameplayScene();
    if (scene == nullptr) return false;
    const auto& children = scene->getChildren();
    return std::any_of(children.begin(), children.end(),
                       [](const engine::Node* child) { return dynamic_cast<const HomeLayer*>(child) != nullptr; });
}

std::size_t playLayerObjects()
{
    const GamePlayScene* const scene = gameplayScene();
    return scene != nullptr && scene->getPlayLayer() != nullptr ? scene->getPlayLayer()->getChildrenCount() : 0;
}

const char* runStateName(const GamePlayScene* scene)
{
    static const char* const names[] = {"home",    "intro", "ready",     "launching", "playing",
                                        "paused",  "hit",   "fallen",    "game over", "loading"};
    if (scene == nullptr) return "no gameplay scene";
    const int state = scene->getRunState();
    return state >= 0 && state < static_cast<int>(std::size(names)) ? names[state] : "unknown state";
}

// One of the longest frames of logic and what happened in it.
struct LongFrame {
    long long frame = 0;
    double logic = 0.0;
    // Seconds on the steady clock (CLOCK_MONOTONIC) when it began, to find the frame among the
    // samples of `perf record -k mono`.
    double began = 0.0;
    std::string what;
};

// What is counted before a frame, to tell what the frame did.
struct FrameStart {
    std::size_t objects = 0;
    std::size_t audioEvents = 0;
    int lastLoadedLevel = 0;
};

FrameStart frameStart()
{
    return {playLayerObjects(), engine::AudioEngine::getInstance().getEventLog().size(),
            LevelHelper::getInstance()->getLastLoadedLevel()};
}

// The run's state after the frame, the levels it built, the change of the play layer's object
// count and the sounds it started.
std::string describeFrame(const FrameStart& before)
{
    std::string what = runStateName(gameplayScene());
    const int level = LevelHelper::getInstance()->getLastLoadedLevel();
    if (level != before.lastLoadedLevel) what += ", builds up to level " + std::to_string(level);
    const std::size_t objects = playLayerObjects();
    if (objects != before.objects) {
        what += objects > before.objects ? ", +" + std::to_string(objects - before.objects)
                                         : ", -" + std::to_string(before.objects - objects);
        what += " objects";
    }
    const std::vector<engine::AudioEvent>& events = engine::AudioEngine::getInstance().getEventLog();
    for (std::size_t i = std::min(before.audioEvents, events.size()); i < events.size(); ++i) {
        if (events[i].type == engine::AudioEvent::Type::STARTED) what += ", plays \"" + events[i].file + "\"";
    }
    return what;
}

// Keeps the longest frames, longest first.
void noteLongFrame(std::vector<LongFrame>& longest, long long frame, double logic, Clock::time_point began,
                   const FrameStart& before)
{
    if (longest.size() == LONGEST_FRAMES_LISTED && logic <= longest.back().logic) return;
    if (longest.size() == LONGEST_FRAMES_LISTED) longest.pop_back();
    const LongFrame note{frame, logic, std::chrono::duration<double>(began.time_since_epoch()).count(), describeFrame(before)};
    longest.insert(std::upper_bound(longest.begin(), longest.end(), note,
                                    [](const LongFrame& a, const LongFrame& b) { return a.logic > b.logic; }),
                   note);
}

std::string temporaryDirectory()
{
    char pattern[] = "/tmp/skyplink-harness-XXXXXX";
    const char* const made = mkdtemp(pattern);
    return made != nullptr ? std::string(made) + "/" : std::string();
}

void printSpread(const char* what, const Spread& spread, double floor)
{
    std::printf("  %-22s median %7.3f ms   p99 %7.3f ms   max %7.3f ms   median %5.2fx floor\n", what, spread.median,
                spread.p99, spread.max, floor > 0.0 ? spread.median / floor : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    // As the program does, so that its memory is the program's.
    engine::shareAllocatorArenas();
    const Clock::time_point started = Clock::now();
    // The longest frames are told with the sounds they started.
    engine::AudioEngine::getInstance().setEventLogging(true);
    std::vector<std::string> arguments{"--frame", "1080x1920", "--autopilot"};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    const desktop::OptionsResult parsed = desktop::parseOptions(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "bench_FrameHarness: %s\n", parsed.error.c_str());
        return 2;
    }
    const desktop::Options& options = parsed.options;
    const long long runs = options.runs.value_or(DEFAULT_RUNS);
    const std::string dataDir = options.dataDir.empty() ? temporaryDirectory() : options.dataDir;

    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(options.assets.empty() ? std::string(SKYPLINK_BINARY_DIR) + "/assets" : options.assets);
    files.setWritablePath(dataDir);
    engine::seedRandom(options.seed.value_or(1));
    engine::View::setDefaultFrameSize({static_cast<float>(options.frameWidth), static_cast<float>(options.frameHeight)});
    setHostServices(std::make_unique<desktop::DesktopHostServices>(files.getWritablePath(), ""));

    desktop::Display display;
    std::unique_ptr<engine::Application> app = createApplication();
    host::Lifecycle lifecycle(*app);
    desktop::HostCommands hostCommands;
    desktop::ScriptPlayer input({}, lifecycle, hostCommands, nullptr);
    const bool opened = desktop::openDisplay(desktop::Display::Kind::OFFSCREEN, "Skyplink", options.frameWidth,
                                             options.frameHeight, app->getGLContextAttributes(), display);
    const double displayOpened = millisecondsSince(started);
    if (!opened || !app->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "bench_FrameHarness: the game did not start\n");
        return 1;
    }
    const double launched = millisecondsSince(started);
    engine::Director& director = engine::Director::getInstance();
    // The harness draws each frame itself, to time the drawing apart from the logic; every frame
    // goes to the device, as in a window.
    director.setRenderer(nullptr);
    static_cast<engine::OffscreenRenderer&>(*display.renderer).setDrawsEveryFrame(true);
    const double framePixels = static_cast<double>(options.frameWidth) * static_cast<double>(options.frameHeight);
    engine::Scene* const floor = bench::fillRateFloorScene(director.getDesignResolutionSize());
    floor->retain();
    std::vector<double> floorTimes;
    double floorScreens = 0.0;

    std::vector<double> logicTimes;
    std::vector<double> drawTimes;
    std::vector<double> frameTimes;
    std::vector<double> levelBuilds;
    std::vector<double> playLogicTimes;
    std::vector<double> playFrameTimes;
    std::vector<double> playScreens;
    std::vector<LongFrame> longest;
    double markedMemory = 0.0;
    double firstHomeFrame = -1.0;
    desktop::Autopilot autopilot(input, runs, [](long long run, const desktop::Autopilot::RunResult& result) {
        std::printf("run %lld: score %d, orbs earned %d, levels passed %d\n", run, result.score, result.earnedOrbs,
                    result.levelChanges);
    });
    long long frame = 0;
    for (; frame < options.frames.value_or(MOST_FRAMES) && !director.isEndRequested(); ++frame) {
        input.beforeFrame(frame);
        autopilot.beforeFrame(FRAME_TIME);
        const engine::View* const view = director.getView();
        if (view != nullptr && view->isAccelerometerEnabled()) {
            engine::input::acceleration(static_cast<double>(autopilot.getTilt()), 0.0, -1.0);
        }
        engine::TextureCache::getInstance().waitForAsyncLoads();

        const FrameStart before = frameStart();
        const Clock::time_point logicStart = Clock::now();
        director.runFrame(FRAME_TIME);
        const double logic = millisecondsSince(logicStart);
        const bool builtLevels = playLayerObjects() >= before.objects + LEVEL_OBJECTS &&
                                 LevelHelper::getInstance()->getLastLoadedLevel() == LEVELS_AT_START;

        const Clock::time_point drawStart = Clock::now();
        if (engine::Scene* const scene = director.getRunningScene()) display.renderer->drawScene(*scene);
        const double draw = millisecondsSince(drawStart);
        if (frame == MEMORY_MARK_FRAME) markedMemory = residentMegabytes();
        const GamePlayScene* const gameplay = gameplayScene();
        if (gameplay != nullptr && gameplay->getRunState() == PLAYING) {
            playLogicTimes.push_back(logic);
            playFrameTimes.push_back(logic + draw);
            playScreens.push_back(display.renderer->getLastFrameFilledPixels() / framePixels);
        }

        if (firstHomeFrame < 0.0 && showsHomeScreen()) {
            firstHomeFrame = millisecondsSince(started);
            timeFloor(*display.renderer, *floor, floorTimes);
            floorScreens = display.renderer->getLastFrameFilledPixels() / framePixels;
            continue;
        }
        if (builtLevels) levelBuilds.push_back(logic);
        if (firstHomeFrame >= 0.0) {
            logicTimes.push_back(logic);
            drawTimes.push_back(draw);
            frameTimes.push_back(logic + draw);
            noteLongFrame(longest, frame, logic, logicStart, before);
        }
    }

    const double lastMemory = residentMegabytes();
    timeFloor(*display.renderer, *floor, floorTimes);
    floor->release();
    const double floorMedian = spreadOf(floorTimes).median;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\n%lld runs, %lld frames of %dx%d pixels\n", autopilot.getRunsFinished(), frame, options.frameWidth,
                options.frameHeight);
    printSpread("fill-rate floor", spreadOf(floorTimes), floorMedian);
    printSpread("frame, logic", spreadOf(logicTimes), floorMedian);
    printSpread("frame, drawing", spreadOf(drawTimes), floorMedian);
    printSpread("frame, both", spreadOf(frameTimes), floorMedian);
    printSpread("playing, logic", spreadOf(playLogicTimes), floorMedian);
    printSpread("playing, both", spreadOf(playFrameTimes), floorMedian);
    printSpread("building levels 1-4", spreadOf(levelBuilds), floorMedian);
    std::printf("  %-22s median %7.2f        floor %.2f\n", "screens filled, playing", spreadOf(playScreens).median,
                floorScreens);
    std::printf("  %-22s %7.1f ms   (display open at %.1f ms, game launched at %.1f ms)\n", "start-up to home",
                firstHomeFrame, displayOpened, launched);
    std::printf("  %-22s %7.1f MB   (resident at frame %lld: %.1f MB, at the last: %.1f MB)\n", "peak memory",
                static_cast<double>(usage.ru_maxrss) / 1024.0, MEMORY_MARK_FRAME, markedMemory, lastMemory);
    std::printf("\nlongest frames of logic:\n");
    for (const LongFrame& note : longest) {
        std::printf("  frame %6lld  %8.3f ms  at %.6f s  %s\n", note.frame, note.logic, note.began, note.what.c_str());
    }

    director.reset();
    engine::AudioEngine::getInstance().close();
    setHostServices(nullptr);
    return 0;
}
