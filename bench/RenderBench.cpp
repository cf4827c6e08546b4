// Draw cost of a full game frame at 1080 x 1920 pixels (an 800 x 1420 design stretched onto it):
// a full-screen gradient, 200 sprites from one sheet and 20 labels. Beside it, five full-screen
// textured quads alone: the fill-rate floor of the machine's GL. Each iteration draws one frame
// and waits until the device has finished it.
#include "bench/FillRateFloor.h"

#include "engine/core/Random.h"
#include "engine/platform/Director.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/GradientLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace engine;

namespace {

constexpr int FRAME_WIDTH = 1080;
constexpr int FRAME_HEIGHT = 1920;
// 1080 / 800 = 1.35 and 1920 / 1420 ≈ 1.352 pixels a unit, so the stretch is almost even on both
// axes.
constexpr float DESIGN_WIDTH = 800.0f;
constexpr float DESIGN_HEIGHT = 1420.0f;
// An absolute path: where no label can be made from it, fullScene reports an error instead of a
// figure.
const char* const FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

// Puts the shared director into a known state for one benchmark and owns the renderer. Each
// benchmark makes its own before it builds a scene, and the reset at both ends keeps one run's
// director state out of the next.
class RenderSetup {
public:
    RenderSetup()
    {
        Director& director = Director::getInstance();
        director.reset();
        director.setFrameSize({FRAME_WIDTH, FRAME_HEIGHT});
        director.setDesignResolutionSize({DESIGN_WIDTH, DESIGN_HEIGHT});
        renderer = OffscreenRenderer::create(FRAME_WIDTH, FRAME_HEIGHT);
    }
    ~RenderSetup()
    {
        // The director is reset first, so whatever that lets go of goes while the renderer still
        // exists.
        Director::getInstance().reset();
        renderer.reset();
    }
    RenderSetup(const RenderSetup&) = delete;
    RenderSetup& operator=(const RenderSetup&) = delete;

    void drawFrames(benchmark::State& state, Scene& scene)
    {
        // A failed create shows up only here, as the constructor has no way to report it.
        if (!renderer) {
            state.SkipWithError("no offscreen renderer");
            return;
        }
        // One frame outside the timed loop, so that work done only on the first draw stays out of
        // the figure.
        renderer->drawScene(scene);
        renderer->finish();
        for (auto _ : state) {
            renderer->drawScene(scene);
            // GL may queue commands and return early; without this wait the loop could time the
            // submission alone.
            renderer->finish();
        }
        state.counters["batches"] = static_cast<double>(renderer->getLastFrameBatchCount());
    }

private:
    std::unique_ptr<OffscreenRenderer> renderer;
};

void fillRateFloor(benchmark::State& state)
{
    RenderSetup setup;
    Scene* const scene = bench::fillRateFloorScene({DESIGN_WIDTH, DESIGN_HEIGHT});
    // Keeps the scene alive through all iterations; the matching release comes before `setup` is
    // destroyed, so with the renderer still there.
    scene->retain();
    setup.drawFrames(state, *scene);
    scene->release();
}

void fullScene(benchmark::State& state)
{
    RenderSetup setup;
    // A fixed seed gives the same layout on every run, so that figures can be compared.
    seedRandom(1);
    Scene* const scene = Scene::create();
    scene->retain();
    GradientLayer* const sky = GradientLayer::create({63, 84, 172, 255}, {255, 255, 255, 255}, {0, 1});
    scene->addChild(sky);

    // One sheet of four pictures, as the game's atlases hold them.
    Image sheet = bench::roundPicture(256, {255, 255, 255, 255});
    Texture* const atlas = Texture::createWithImage(std::move(sheet));
    SpriteFrame* frames[4];
    for (int i = 0; i < 4; ++i) {
        // Column i % 2, row i / 2: i = 3 takes the 128 x 128 quarter at (128, 128).
        frames[i] = SpriteFrame::createWithTexture(atlas, {static_cast<float>(i % 2) * 128.0f, static_cast<float>(i / 2) * 128.0f, 128.0f, 128.0f});
    }
    for (int i = 0; i < 200; ++i) {
        Sprite* const sprite = Sprite::createWithSpriteFrame(frames[i % 4]);
        sprite->setPosition(randomReal(0.0f, DESIGN_WIDTH), randomReal(0.0f, DESIGN_HEIGHT));
        sprite->setScale(randomReal(0.4f, 0.9f));
        sprite->setRotation(randomReal(0.0f, 360.0f));
        sprite->setColor({static_cast<std::uint8_t>(randomInt(80, 255)), 160, 200});
        scene->addChild(sprite);
    }
    for (int i = 0; i < 20; ++i) {
        Label* const label = Label::createWithTTF("Score " + std::to_string(1000 * i + 7), FONT, 36);
        if (label == nullptr) {
            state.SkipWithError("font missing");
            // Gives back the reference taken above, which this early return would otherwise leak.
            scene->release();
            return;
        }
        label->setTextColor({40, 20, 60, 255});
        // Rows from y = 60 to 60 + 65 * 19 = 1295, all within the 1420 design height.
        label->setPosition(DESIGN_WIDTH * 0.5f, 60.0f + 65.0f * static_cast<float>(i));
        scene->addChild(label);
    }
    setup.drawFrames(state, *scene);
    scene->release();
}

} // namespace

// At least two seconds of measuring for each, to even out noise between frames.
BENCHMARK(fillRateFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(fullScene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
