// Every shipped sound decoded by the engine's own loader, in the mixer's format: music loops last
// exactly their bars at their tempo (a loop that is longer or shorter stumbles at every wrap), and
// effects sound from their first milliseconds (a bounce heard 50 ms late is heard after the bot has
// left the platform).

#include "engine/audio/AudioOutput.h"
#include "engine/audio/DecodedSound.h"
#include "engine/audio/SilentOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

const std::string sourceDir = SKYPLINK_SOURCE_DIR "/assets/sounds/";
const std::string builtDir = SKYPLINK_BINARY_DIR "/assets/sounds/";

rapidjson::Document readRecipes(const std::string& name)
{
    std::ifstream in(sourceDir + name);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document recipes;
    recipes.Parse(text.c_str());
    return recipes;
}

struct MixerFormat {
    int frequency = 0;
    int channels = 0;
};

MixerFormat mixerFormat()
{
    MixerFormat format;
    Uint16 sampleFormat = 0;
    Mix_QuerySpec(&format.frequency, &sampleFormat, &format.channels);
    return format;
}

// Seconds from the start to the first sample at least 1% of full scale; the sample format is the
// mixer's default, signed 16 bits.
double onsetSeconds(const engine::DecodedSound& sound)
{
    const MixerFormat format = mixerFormat();
    const auto* const samples = reinterpret_cast<const std::int16_t*>(sound.chunk->abuf);
    const std::size_t count = sound.chunk->alen / sizeof(std::int16_t);
    for (std::size_t i = 0; i < count; ++i) {
        if (std::abs(samples[i]) >= 328) return static_cast<double>(i / format.channels) / format.frequency;
    }
    return sound.duration;
}

class BuiltSoundsTest : public testing::Test {
protected:
    void SetUp() override
    {
        output = engine::SilentOutput::open();
        ASSERT_NE(output, nullptr);
        ASSERT_EQ(mixerFormat().frequency, 22050);
    }

    std::unique_ptr<engine::SilentOutput> output;
};

} // namespace

TEST_F(BuiltSoundsTest, MusicLoopsLastExactlyTheirBars)
{
    const rapidjson::Document recipes = readRecipes("music.json");
    ASSERT_TRUE(recipes.IsObject());
    ASSERT_GT(recipes.MemberCount(), 0u);
    for (const auto& music : recipes.GetObject()) {
        const std::string name = music.name.GetString();
        SCOPED_TRACE(name);
        const double beatsPerBar = music.value.HasMember("beatsPerBar") ? music.value["beatsPerBar"].GetDouble() : 4.0;
        const double loopSeconds = music.value["bars"].GetDouble() * beatsPerBar * 60.0 / music.value["bpm"].GetDouble();
        const std::shared_ptr<const engine::DecodedSound> sound = output->decode(builtDir + name);
        ASSERT_NE(sound, nullptr);
        EXPECT_NEAR(sound->duration, loopSeconds, 0.003);
    }
}

TEST_F(BuiltSoundsTest, EffectsSoundFromTheirStart)
{
    const rapidjson::Document recipes = readRecipes("effects.json");
    ASSERT_TRUE(recipes.IsObject());
    ASSERT_GT(recipes.MemberCount(), 0u);
    for (const auto& effect : recipes.GetObject()) {
        const std::string name = effect.name.GetString();
        SCOPED_TRACE(name);
        const std::shared_ptr<const engine::DecodedSound> sound = output->decode(builtDir + name);
        ASSERT_NE(sound, nullptr);
        EXPECT_LT(onsetSeconds(*sound), 0.010);
    }
}
