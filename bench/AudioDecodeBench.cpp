// What decoding a sound costs the main thread: the audio engine decodes a file on its first
// preload or play. Effects are preloaded during the splash; a music track is decoded when it first
// plays, so its cost is the pause a player could notice at that music change.
#include "engine/audio/SilentOutput.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

const std::string sounds = std::string(SKYPLINK_BINARY_DIR) + "/assets/sounds/";

void decode(benchmark::State& state, const std::string& file)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::unique_ptr<engine::SilentOutput> output = engine::SilentOutput::open();
    if (!output) {
        state.SkipWithError("no dummy audio device");
        return;
    }
    double seconds = 0.0;
    for (auto _ : state) {
        const auto sound = output->decode(sounds + file);
        if (!sound) {
            state.SkipWithError(("cannot decode " + file).c_str());
            return;
        }
        seconds = sound->duration;
        benchmark::DoNotOptimize(sound.get());
    }
    state.counters["sound_seconds"] = seconds;
}

void BM_DecodeEffect(benchmark::State& state) { decode(state, "Wee_10.mp3"); }
void BM_DecodeMusicTrack(benchmark::State& state) { decode(state, "Music Title Screen.mp3"); }

BENCHMARK(BM_DecodeEffect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeMusicTrack)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
