/*
 * Sounds and music run through the engine's own audio, fed with silent WAV files made on the spot,
 * and are judged by its event log and by the state and volume of audio ids. Time passes through
 * Director frames, so a sound ends after runSeconds has run long enough. Music takes two steps:
 * playMusic starts a track at volume zero, and crossFadeMusics, called with the progress from 0 to
 * 1, raises it while lowering the one before.
 */
#include "game/app/KvoGame.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/platform/Director.h"

#include "support/FreshInstall.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::AudioEngine;
using engine::AudioEvent;
using engine::AudioState;

// A silent mono WAV file of the given length.
std::string silentWav(double seconds)
{
    // Samples are 16 bits wide, two bytes each: 0.25 seconds make 2000 samples, 4000 data bytes
    // and a file of 4044 bytes.
    constexpr std::uint32_t rate = 8000;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = samples * 2;
    std::string wav;
    // WAV numbers are stored lowest byte first. Shifting the bytes out one by one gives that order
    // on any machine.
    const auto put32 = [&wav](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const auto put16 = [&wav](std::uint16_t v) {
        wav.push_back(static_cast<char>(v & 0xff));
        wav.push_back(static_cast<char>(v >> 8));
    };
    wav += "RIFF";
    // This size counts what follows it: 36 more header bytes and the data. The 8 bytes before that
    // point are left out.
    put32(36 + dataBytes);
    wav += "WAVEfmt ";
    // Length of the format block, whose fields follow: 1 for plain PCM and 1 channel, then the
    // sample rate.
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    // Bytes per second, 16000 here, followed by the bytes per sample frame and the bits per
    // sample. They must agree with the two bytes per sample used for dataBytes.
    put32(rate * 2);
    put16(2);
    put16(16);
    wav += "data";
    put32(dataBytes);
    wav.append(dataBytes, '\0');
    return wav;
}

class KvoGameAudioTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The lengths matter to the tests: three seconds outlast the waits of the bot line tests,
        // so such a sound stops there because it was cut off, while blip.wav is over within half a
        // second.
        for (const char* name : {"bot-a.wav", "bot-b.wav", "click.wav", "one.wav", "two.wav", "three.wav"}) {
            assets.write(std::string("sounds/") + name, silentWav(3.0));
        }
        assets.write("sounds/blip.wav", silentWav(0.25));
        for (const char* name : {"title.wav", "gameplay.wav", "pause.wav"}) {
            assets.write(std::string("sounds/") + name, silentWav(4.0));
        }
        install.useAssets(assets.path());
        // The audio engine is a singleton, so its log may still hold events of an earlier test.
        audio.clearEventLog();
    }

    static void runSeconds(double seconds)
    {
        // Adding 0.5 rounds to the nearest frame: half a second is 30 frames, even if the product
        // comes out slightly below 30.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) engine::Director::getInstance().runFrame(1.0f / 60.0f);
    }

    // The files started so far with the volume they started at.
    std::vector<std::pair<std::string, float>> started() const
    {
        std::vector<std::pair<std::string, float>> result;
        for (const AudioEvent& event : audio.getEventLog()) {
            if (event.type == AudioEvent::Type::STARTED) result.emplace_back(event.file, event.volume);
        }
        return result;
    }

    // The id of the last sound started from the file.
    int idOf(const std::string& file) const
    {
        // Remains the answer if the file was never started, which is how the tests show that a
        // sound was dropped.
        int id = AudioEngine::INVALID_AUDIO_ID;
        for (const AudioEvent& event : audio.getEventLog()) {
            if (event.type == AudioEvent::Type::STARTED && event.file == "sounds/" + file) id = event.audioId;
        }
        return id;
    }

    // Declared before install and so destroyed after it: the asset folder outlives the game that
    // reads from it.
    testsupport::TempDirectory assets;
    testsupport::FreshInstall install;
    KvoGame& game = install.game();
    AudioEngine& audio = AudioEngine::getInstance();
};

using Started = std::vector<std::pair<std::string, float>>;

} // namespace

TEST_F(KvoGameAudioTest, EffectsBelowATenthAreMuted)
{
    game.playSound("click.wav", false, 0.09f);
    EXPECT_TRUE(started().empty());
    // The limit itself is still heard. The call after it names no volume and takes the game's
    // sound volume, 0.5 on a fresh install.
    game.playSound("click.wav", false, 0.1f);
    game.playSound("click.wav");
    EXPECT_EQ(started(), (Started{{"sounds/click.wav", 0.1f}, {"sounds/click.wav", 0.5f}}));

    // The same limit holds when the quiet volume comes from the setting, so the count stays at
    // two.
    game.setSoundVolume(0.09f);
    game.playSound("click.wav");
    EXPECT_EQ(started().size(), 2u);
}

TEST_F(KvoGameAudioTest, ABotLineIsDroppedInThePreviousLinesFirstSecondAndCutsItOffLater)
{
    game.playSound("bot-a.wav", true);
    const int first = idOf("bot-a.wav");
    runSeconds(0.5);
    // Half a second into bot-a, so this line is dropped, not queued: it does not start by itself
    // later.
    game.playSound("bot-b.wav", true);
    EXPECT_EQ(idOf("bot-b.wav"), AudioEngine::INVALID_AUDIO_ID);
    // Sounds not marked as bot lines are free of the rule, and they do not take the place of the
    // current line: bot-a still counts as unfinished.
    game.playSound("click.wav", false);
    EXPECT_NE(idOf("click.wav"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_FALSE(game.checkCurBotSoundFinished());

    // Makes 1.5 seconds in all, past the protected first second but well before bot-a would end.
    runSeconds(1.0);
    game.playSound("bot-b.wav", true);
    EXPECT_EQ(audio.getState(first), AudioState::STOPPED);
    EXPECT_EQ(audio.getState(idOf("bot-b.wav")), AudioState::PLAYING);
    EXPECT_EQ(audio.getState(idOf("click.wav")), AudioState::PLAYING);
}

TEST_F(KvoGameAudioTest, ABotLineThatEndedLeavesTheWayFree)
{
    game.playSound("blip.wav", true);
    // The line is over although less than a second has passed, so the protection ends with the
    // line itself.
    runSeconds(0.5);
    EXPECT_TRUE(game.checkCurBotSoundFinished());
    game.playSound("bot-a.wav", true);
    EXPECT_NE(idOf("bot-a.wav"), AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(KvoGameAudioTest, APickFromAListUsesTheSharedRandomEngine)
{
    const std::vector<std::string> files = {"one.wav", "two.wav", "three.wav"};
    // Seeding again with the same number repeats the sequence. The lists agree only if playSound
    // draws one number from 0 to 2 per call from the shared engine, and nothing else draws in
    // between.
    engine::seedRandom(99);
    for (int i = 0; i < 12; ++i) game.playSound(files);
    engine::seedRandom(99);
    Started expected;
    for (int i = 0; i < 12; ++i) {
        expected.emplace_back("sounds/" + files[static_cast<std::size_t>(engine::randomInt(0, 2))], 0.5f);
    }
    EXPECT_EQ(started(), expected);
    // With nothing to choose from, no index may be drawn and nothing starts.
    game.playSound(std::vector<std::string>{});
    EXPECT_EQ(started().size(), 12u);
}

TEST_F(KvoGameAudioTest, StopAllSoundsStopsTheEffectsStillPlaying)
{
    game.playSound("blip.wav");
    game.playSound("click.wav");
    game.playMusic("title.wav");
    // By now blip.wav has ended on its own, so stopAllSounds also meets a sound that is already
    // gone. The music is not an effect and plays on.
    runSeconds(0.5);
    game.stopAllSounds();
    EXPECT_EQ(audio.getState(idOf("click.wav")), AudioState::STOPPED);
    EXPECT_EQ(audio.getState(idOf("title.wav")), AudioState::PLAYING);
}

TEST_F(KvoGameAudioTest, MusicCrossFadesFromTheOldTrackToTheNew)
{
    game.setMusicVolume(0.8f);
    game.playMusic("title.wav");
    const int title = idOf("title.wav");
    EXPECT_EQ(audio.getVolume(title), 0.0f);
    game.crossFadeMusics(1.0f);
    EXPECT_FLOAT_EQ(audio.getVolume(title), 0.8f);

    game.playMusic("gameplay.wav");
    const int gameplay = idOf("gameplay.wav");
    // At a quarter of the fade the new track has 0.8 * 0.25 = 0.2 and the old one 0.8 * 0.75 =
    // 0.6.
    game.crossFadeMusics(0.25f);
    EXPECT_FLOAT_EQ(audio.getVolume(gameplay), 0.2f);
    EXPECT_FLOAT_EQ(audio.getVolume(title), 0.6f);

    // A second change inside the fade: the oldest track stops at once.
    game.playMusic("pause.wav");
    const int pause = idOf("pause.wav");
    EXPECT_EQ(audio.getState(title), AudioState::STOPPED);
    EXPECT_EQ(audio.getState(gameplay), AudioState::PLAYING);
    // Progress runs from 0.05 to 1. At 1 the outgoing track is stopped, not just silent.
    for (int i = 1; i <= 20; ++i) game.crossFadeMusics(static_cast<float>(i) / 20.0f);
    EXPECT_EQ(audio.getState(gameplay), AudioState::STOPPED);
    EXPECT_FLOAT_EQ(audio.getVolume(pause), 0.8f);
}

TEST_F(KvoGameAudioTest, SilencedMusicIsNeverStartedButThePlayingTrackRunsOn)
{
    game.playMusic("title.wav");
    game.crossFadeMusics(1.0f);
    const int title = idOf("title.wav");
    // Volume zero silences the track without stopping it, which lets it return further down
    // without a new start.
    game.setMusicVolume(0.0f);
    EXPECT_EQ(audio.getVolume(title), 0.0f);
    game.playMusic("gameplay.wav");
    // No new track came in, so this finished fade must not stop title.wav as if it had been
    // replaced.
    game.crossFadeMusics(1.0f);
    EXPECT_EQ(idOf("gameplay.wav"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(audio.getState(title), AudioState::PLAYING);
    game.setMusicVolume(0.6f);
    EXPECT_FLOAT_EQ(audio.getVolume(title), 0.6f);
}

TEST_F(KvoGameAudioTest, SilencingDuringAFadeSilencesBothTracksAndRaisingBringsTheMusicBack)
{
    // Both conditions are needed: a playing track can be silent, and a stopped one may still
    // report a volume.
    const auto audible = [this](int id) { return audio.getState(id) == AudioState::PLAYING && audio.getVolume(id) > 0.0f; };
    game.playMusic("title.wav");
    game.crossFadeMusics(1.0f);
    game.playMusic("gameplay.wav");
    // Leaves both tracks heard, at 0.125 and 0.375 of the default volume 0.5.
    game.crossFadeMusics(0.25f);
    const int title = idOf("title.wav");
    const int gameplay = idOf("gameplay.wav");
    ASSERT_TRUE(audible(title) && audible(gameplay));

    game.setMusicVolume(0.0f);
    // Carries the fade on from 0.3 to its end at volume zero, as a screen change would that began
    // before the music was silenced.
    for (int i = 6; i <= 20; ++i) game.crossFadeMusics(static_cast<float>(i) / 20.0f);
    EXPECT_FALSE(audible(title));
    EXPECT_FALSE(audible(gameplay));
    game.playMusic("pause.wav");
    EXPECT_FALSE(audible(title));

    // The track that comes back is gameplay.wav, which was fading in, and at the full 0.6. The
    // outgoing title.wav must stay unheard.
    game.setMusicVolume(0.6f);
    EXPECT_FALSE(audible(title));
    EXPECT_TRUE(audible(gameplay));
    EXPECT_FLOAT_EQ(audio.getVolume(gameplay), 0.6f);
}

TEST_F(KvoGameAudioTest, MusicMutedFromTheStartPlaysTheScreensTrackOnceRaised)
{
    game.setMusicVolume(0.0f);
    // Not started while muted, yet the request is remembered and served once the volume is raised.
    game.playMusic("title.wav");
    game.crossFadeMusics(1.0f);
    EXPECT_EQ(idOf("title.wav"), AudioEngine::INVALID_AUDIO_ID);
    // Above zero but still too quiet to start the track. At 0.5 it starts, at full volume and
    // without a call to crossFadeMusics.
    game.setMusicVolume(0.02f);
    EXPECT_EQ(idOf("title.wav"), AudioEngine::INVALID_AUDIO_ID);
    game.setMusicVolume(0.5f);
    const int title = idOf("title.wav");
    EXPECT_EQ(audio.getState(title), AudioState::PLAYING);
    EXPECT_FLOAT_EQ(audio.getVolume(title), 0.5f);
    // The next change of music fades from it as usual.
    game.playMusic("gameplay.wav");
    game.crossFadeMusics(1.0f);
    EXPECT_EQ(audio.getState(title), AudioState::STOPPED);
}

TEST_F(KvoGameAudioTest, VolumesAreStored)
{
    game.setSoundVolume(0.3f);
    game.setMusicVolume(0.7f);
    install.restart();
    EXPECT_EQ(install.game().getSoundVolume(), 0.3f);
    EXPECT_EQ(install.game().getMusicVolume(), 0.7f);
}

TEST_F(KvoGameAudioTest, PausingAndResumingCoverMusicAndEffects)
{
    game.playMusic("title.wav");
    game.playSound("click.wav");
    // Despite its name this holds the effects too, and resumeMusic lets both go on.
    game.pauseMusic();
    EXPECT_EQ(audio.getState(idOf("title.wav")), AudioState::PAUSED);
    EXPECT_EQ(audio.getState(idOf("click.wav")), AudioState::PAUSED);
    game.resumeMusic();
    EXPECT_EQ(audio.getState(idOf("title.wav")), AudioState::PLAYING);
    EXPECT_EQ(audio.getState(idOf("click.wav")), AudioState::PLAYING);
}

TEST_F(KvoGameAudioTest, MissingFilesPlayNothing)
{
    // Marked as a bot line on purpose: a line that failed to start must not count as the current
    // one, or the game would wait for its end. The fade below runs without any track.
    game.playSound("nothing.wav", true);
    game.playMusic("nothing.wav");
    game.crossFadeMusics(0.5f);
    EXPECT_TRUE(started().empty());
    EXPECT_TRUE(game.checkCurBotSoundFinished());
}
