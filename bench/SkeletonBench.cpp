// Skeleton costs with the shipped bot (build the `assets` target first): reading its file, where it
// may show over all its skins and animations, one frame of animation for 40 bots (two tracks
// each), and turning 40 posed bots into triangles for the renderer (no device: the batches are
// dropped).
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/skeleton/SkeletonReach.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int BOTS = 40;

bool useShippedAssets()
{
    FileUtils::getInstance().setAssetRoot(std::string(SKYPLINK_BINARY_DIR) + "/assets");
    FileUtils::getInstance().setSearchFolders({"w800"});
    return FileUtils::getInstance().isFileExist("spine/bot.skel");
}

class DroppingRenderer : public Renderer {
public:
    Size getFramePixelSize() const override { return {1080.0f, 1920.0f}; }

protected:
    void drawBatch(const Texture*, BlendMode, const std::vector<Vertex>&, const std::vector<int>&) override {}
};

Scene* sceneOfBots()
{
    Scene* const scene = Scene::create();
    for (int i = 0; i < BOTS; ++i) {
        SkeletonNode* const bot = SkeletonNode::create("spine/bot.skel", "spine/bot.atlas", 0.39f);
        if (bot == nullptr) {
            return nullptr;
        }
        bot->setPosition(static_cast<float>(20 * i), 400.0f);
        bot->setSkin("chefhat");
        bot->setAnimation(0, "idle", true);
        bot->setAnimation(1, "obtain orb", false);
        scene->addChild(bot);
    }
    return scene;
}

void BM_SkeletonRead(benchmark::State& state)
{
    if (!useShippedAssets()) {
        state.SkipWithError("no built assets");
        return;
    }
    const std::string bytes = FileUtils::getInstance().getStringFromFile("spine/bot.skel");
    for (auto _ : state) {
        benchmark::DoNotOptimize(SkeletonData::parse(bytes, 0.39f));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SkeletonRead);

// Where the bot may show over all its skins and animations: worked out once a session, on the
// frame that first shows a bot.
void BM_SkeletonReach(benchmark::State& state)
{
    if (!useShippedAssets()) {
        state.SkipWithError("no built assets");
        return;
    }
    const std::shared_ptr<const SkeletonData> bot =
        SkeletonData::parse(FileUtils::getInstance().getStringFromFile("spine/bot.skel"), 0.39f);
    if (!bot) {
        state.SkipWithError("the bot does not load");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(skeletonReach(bot));
    }
}
BENCHMARK(BM_SkeletonReach);

void BM_SkeletonAnimateFrame(benchmark::State& state)
{
    if (!useShippedAssets()) {
        state.SkipWithError("no built assets");
        return;
    }
    Scene* const scene = sceneOfBots();
    if (scene == nullptr) {
        state.SkipWithError("the bot does not load");
        return;
    }
    scene->retain();
    for (auto _ : state) {
        for (Node* bot : scene->getChildren()) {
            bot->update(1.0f / 60.0f);
        }
    }
    scene->release();
    Director::getInstance().reset();
}
BENCHMARK(BM_SkeletonAnimateFrame);

void BM_SkeletonDrawFrame(benchmark::State& state)
{
    if (!useShippedAssets()) {
        state.SkipWithError("no built assets");
        return;
    }
    Scene* const scene = sceneOfBots();
    if (scene == nullptr) {
        state.SkipWithError("the bot does not load");
        return;
    }
    scene->retain();
    for (Node* bot : scene->getChildren()) {
        bot->update(0.2f);
    }
    DroppingRenderer renderer;
    for (auto _ : state) {
        renderer.drawScene(*scene);
    }
    scene->release();
    Director::getInstance().reset();
}
BENCHMARK(BM_SkeletonDrawFrame);

} // namespace

BENCHMARK_MAIN();
