// What loading the large pictures costs: decoding one file, reducing it to a 1080-wide phone's
// density, decoding every picture of the w1600 folder on one thread, and loading them all through
// the texture cache's loaders, completions included (no drawing device, so no upload), as they are
// and reduced to the phone's density. Run it on a release build.
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/ImageReduction.h"
#include "engine/render/TextureCache.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string pictures = std::string(SKYPLINK_BINARY_DIR) + "/assets/w1600/";
// A 1080 x 1920 frame shows 1920 / 1420 pixels a point, the large pictures have two.
constexpr float PHONE_SHARE = 1920.0f / 1420.0f / 2.0f;

// Every PNG of the folder and its subfolders, by name relative to it.
std::vector<std::string> everyPicture()
{
    std::vector<std::string> names;
    if (!std::filesystem::is_directory(pictures)) return names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(pictures)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            names.push_back(entry.path().lexically_relative(pictures).string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

void reportPixels(benchmark::State& state, std::size_t bytes)
{
    state.counters["rgba_MB"] = static_cast<double>(bytes) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

void BM_DecodeLargestSheet(benchmark::State& state)
{
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::optional<engine::Image> image = engine::Image::decodeFile(pictures + "game2.png");
        if (!image) {
            state.SkipWithError("cannot decode game2.png");
            return;
        }
        bytes = image->rgba.size();
    }
    reportPixels(state, bytes);
}

void BM_ReduceLargestSheetToAPhone(benchmark::State& state)
{
    const std::optional<engine::Image> image = engine::Image::decodeFile(pictures + "game2.png");
    if (!image) {
        state.SkipWithError("cannot decode game2.png");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const engine::Image reduced = engine::reduceToResolution(*image, PHONE_SHARE);
        bytes = reduced.rgba.size();
        benchmark::DoNotOptimize(reduced.rgba.data());
    }
    reportPixels(state, bytes);
}

void BM_DecodeEveryPictureOnOneThread(benchmark::State& state)
{
    const std::vector<std::string> names = everyPicture();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string& name : names) {
            const std::optional<engine::Image> image = engine::Image::decodeFile(pictures + name);
            if (image) bytes += image->rgba.size();
        }
    }
    state.counters["pictures"] = static_cast<double>(names.size());
    reportPixels(state, bytes);
}

void BM_LoadEveryPictureThroughTheCache(benchmark::State& state)
{
    const std::vector<std::string> names = everyPicture();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(pictures);
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    cache.setResolutionLimit(state.range(0) != 0 ? PHONE_SHARE : 1.0f);
    engine::Director& director = engine::Director::getInstance();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::size_t completed = 0;
        bytes = 0;
        for (const std::string& name : names) {
            cache.addImageAsync(name, [&](engine::Texture* texture) {
                ++completed;
                if (texture) bytes += static_cast<std::size_t>(texture->getPixelsWide() * texture->getPixelsHigh()) * 4u;
            });
        }
        cache.waitForAsyncLoads();
        director.runFrame(1.0f / 60.0f);
        if (completed != names.size()) {
            state.SkipWithError("a load did not complete");
            break;
        }
        state.PauseTiming();
        cache.removeAllTextures();
        state.ResumeTiming();
    }
    director.reset();
    cache.setResolutionLimit(1.0f);
    state.counters["pictures"] = static_cast<double>(names.size());
    reportPixels(state, bytes);
}

BENCHMARK(BM_DecodeLargestSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReduceLargestSheetToAPhone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeEveryPictureOnOneThread)->Unit(benchmark::kMillisecond);
// 0: as the files have them; 1: reduced to the phone's density.
BENCHMARK(BM_LoadEveryPictureThroughTheCache)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
