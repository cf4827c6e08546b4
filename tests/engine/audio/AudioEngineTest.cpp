/*
 * Exercises the audio engine's playback, finish callbacks, event log, background decoding and
 * mixer output. Sounds are timed by the director's game clock, so a test moves them on by running
 * frames of a sixtieth of a second instead of waiting in real time. The engine and the director
 * are singletons shared by the tests, and the fixture resets them after each one. A sound is
 * followed through the id that play returns, which can still be queried after the sound has ended.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::AudioEngine;
using engine::AudioEvent;
using engine::AudioState;
using engine::Director;

// These constants are initialised in the order they are written, so dataDir has to stay ahead of
// the two paths built from it. Its closing slash lets file names be appended directly.
const std::string dataDir = std::string(SKYPLINK_SOURCE_DIR) + "/tests/engine/audio/data/";
const std::string halfSecondWav = dataDir + "half-second.wav";
const std::string shortMp3 = dataDir + "short.mp3";
constexpr float frame = 1.0f / 60.0f;

class AudioEngineTest : public testing::Test {
protected:
    // Callbacks set by the tests refer to local variables of the test body, which are gone by now,
    // so no frame may run before the audio engine is reset. The exact log comparisons also count
    // on starting without events from an earlier test.
    void TearDown() override
    {
        audio.reset();
        Director::getInstance().reset();
    }

    // Runs frames until the callback has fired or the limit is reached; returns the frames run.
    static int runFramesUntil(const bool& done, int limit)
    {
        // The flag is a reference that a callback changes during runFrame, so it is read again
        // before each frame. The frame that sets it is counted. A return equal to the limit does
        // not tell whether the callback fired, so check the flag for that.
        int frames = 0;
        while (!done && frames < limit) {
            Director::getInstance().runFrame(frame);
            ++frames;
        }
        return frames;
    }

    // Reduces the log to its event types in order, so that a whole history can be compared in one
    // expectation.
    static std::vector<AudioEvent::Type> loggedTypes()
    {
        std::vector<AudioEvent::Type> types;
        for (const AudioEvent& event : AudioEngine::getInstance().getEventLog()) types.push_back(event.type);
        return types;
    }

    AudioEngine& audio = AudioEngine::getInstance();
};

TEST_F(AudioEngineTest, DurationsComeFromTheDecodedFiles)
{
    const int wav = audio.play(halfSecondWav);
    const int mp3 = audio.play(shortMp3);
    EXPECT_NEAR(audio.getDuration(wav), 0.5f, 0.002f);
    // The encoder pads an mp3 a little beyond the 0.3 s it was made from.
    EXPECT_GT(audio.getDuration(mp3), 0.29f);
    EXPECT_LT(audio.getDuration(mp3), 0.4f);
}

TEST_F(AudioEngineTest, BareNamesAreFoundUnderTheAssetRoot)
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The asset root belongs to another singleton, which TearDown does not reset, so it is put
    // back at the end. The checks between are EXPECTs, which do not leave the test early.
    const std::string root = files.getAssetRoot();
    files.setAssetRoot(dataDir);
    EXPECT_TRUE(audio.preload("short.mp3"));
    EXPECT_NE(audio.play("half-second.wav"), AudioEngine::INVALID_AUDIO_ID);
    // Joined to the root, this path would lead to the same existing WAV. The refusal is therefore
    // about stepping out with "..", not about a missing file.
    EXPECT_EQ(audio.play("../data/half-second.wav"), AudioEngine::INVALID_AUDIO_ID);
    files.setAssetRoot(root);
}

TEST_F(AudioEngineTest, FinishCallbackFiresOnceAtTheFileDurationOnTheGameClock)
{
    for (const std::string& file : {halfSecondWav, shortMp3}) {
        SCOPED_TRACE(file);
        const int id = audio.play(file, false, 0.7f);
        ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
        const double started = Director::getInstance().getGameTime();
        const double duration = audio.getDuration(id);

        int calls = 0;
        // Starts below any possible clock reading, so a callback that never fires also fails the
        // time checks.
        double finishedAt = -1.0;
        bool done = false;
        audio.setFinishCallback(id, [&](int finishedId, const std::string& finishedFile) {
            EXPECT_EQ(finishedId, id);
            EXPECT_EQ(finishedFile, file);
            ++calls;
            finishedAt = Director::getInstance().getGameTime();
            done = true;
        });
        runFramesUntil(done, 120);
        // Half a second more, to catch a callback that fires a second time.
        for (int extra = 0; extra < 30; ++extra) Director::getInstance().runFrame(frame);

        EXPECT_EQ(calls, 1);
        // Delivered on the first frame whose clock has reached the end, not a frame later.
        EXPECT_GE(finishedAt - started + 1e-6, duration);
        EXPECT_LT(finishedAt - started, duration + frame);
        EXPECT_EQ(audio.getState(id), AudioState::STOPPED);
        EXPECT_EQ(loggedTypes().back(), AudioEvent::Type::FINISHED);
    }
}

TEST_F(AudioEngineTest, CurrentTimeFollowsTheGameClock)
{
    const int id = audio.play(halfSecondWav);
    for (int i = 0; i < 12; ++i) Director::getInstance().runFrame(frame);
    EXPECT_NEAR(audio.getCurrentTime(id), 12 * frame, 1e-5f);
    EXPECT_EQ(audio.getState(id), AudioState::PLAYING);
}

TEST_F(AudioEngineTest, StoppedSoundIsNotPlayingAndNeverFinishes)
{
    const int id = audio.play(halfSecondWav);
    bool finished = false;
    audio.setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    Director::getInstance().runFrame(frame);
    audio.stop(id);

    EXPECT_EQ(audio.getState(id), AudioState::STOPPED);
    // Stopping drops the position to zero, whereas pausing keeps it.
    EXPECT_EQ(audio.getCurrentTime(id), 0.0f);
    // One second is twice the file's length, so a finish still pending after the stop would show
    // up here.
    for (int i = 0; i < 60; ++i) Director::getInstance().runFrame(frame);
    EXPECT_FALSE(finished);
    EXPECT_EQ(loggedTypes(), (std::vector<AudioEvent::Type>{AudioEvent::Type::STARTED, AudioEvent::Type::STOPPED}));
}

TEST_F(AudioEngineTest, PauseAllAndResumeAllKeepPositions)
{
    // Two plays of one file have separate ids and positions, and only the second loops.
    const int effect = audio.play(halfSecondWav);
    const int music = audio.play(halfSecondWav, true, 0.4f);
    for (int i = 0; i < 12; ++i) Director::getInstance().runFrame(frame);
    audio.pauseAll();
    const float effectAt = audio.getCurrentTime(effect);
    const float musicAt = audio.getCurrentTime(music);

    bool done = false;
    // Set while the sound is paused; it must still fire once the sound has been resumed and played
    // out.
    audio.setFinishCallback(effect, [&](int, const std::string&) { done = true; });
    // The pause lasts 1.5 s, far longer than the 0.3 s the effect has left, so a finish time fixed
    // at the start of play would pass during it.
    for (int i = 0; i < 90; ++i) Director::getInstance().runFrame(frame);
    EXPECT_FALSE(done);
    EXPECT_EQ(audio.getState(effect), AudioState::PAUSED);
    EXPECT_EQ(audio.getState(music), AudioState::PAUSED);
    EXPECT_FLOAT_EQ(audio.getCurrentTime(effect), effectAt);
    EXPECT_FLOAT_EQ(audio.getCurrentTime(music), musicAt);

    audio.resumeAll();
    EXPECT_EQ(audio.getState(effect), AudioState::PLAYING);
    // The rest of the file plays out after the pause: 0.5 s less the 12 frames heard before it.
    const int framesLeft = runFramesUntil(done, 120);
    EXPECT_TRUE(done);
    EXPECT_EQ(framesLeft + 12, 31); // the clock reads 0.5 s at the start of the 31st frame
    // The loop has passed its end by now as well, and keeps playing.
    EXPECT_EQ(audio.getState(music), AudioState::PLAYING);
}

TEST_F(AudioEngineTest, PauseAndResumeOneSound)
{
    const int paused = audio.play(halfSecondWav);
    const int other = audio.play(halfSecondWav);
    // Paused before any frame has run, so its position must stay at exactly zero while the other
    // sound moves on.
    audio.pause(paused);
    for (int i = 0; i < 6; ++i) Director::getInstance().runFrame(frame);
    EXPECT_EQ(audio.getCurrentTime(paused), 0.0f);
    EXPECT_GT(audio.getCurrentTime(other), 0.0f);
    audio.resume(paused);
    Director::getInstance().runFrame(frame);
    // One frame after resuming, the position is one frame; the six paused frames are not made up.
    EXPECT_NEAR(audio.getCurrentTime(paused), frame, 1e-5f);
}

TEST_F(AudioEngineTest, LoopNeverFinishesAndWrapsItsTime)
{
    const int id = audio.play(halfSecondWav, true);
    bool finished = false;
    audio.setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    for (int i = 0; i < 48; ++i) Director::getInstance().runFrame(frame); // 0.8 s
    EXPECT_FALSE(finished);
    EXPECT_EQ(audio.getState(id), AudioState::PLAYING);
    // 0.8 s into a loop of about 0.5 s is about 0.3 s into the second pass. The measured duration
    // is subtracted because the file need not last exactly 0.5 s.
    EXPECT_NEAR(audio.getCurrentTime(id), 48 * frame - audio.getDuration(id), 1e-4f);
}

TEST_F(AudioEngineTest, SoundStartedFromAFinishCallbackAlsoFinishes)
{
    int second = AudioEngine::INVALID_AUDIO_ID;
    bool secondDone = false;
    const int first = audio.play(halfSecondWav);
    audio.setFinishCallback(first, [&](int, const std::string&) {
        // Starts a sound while the engine is delivering a finish, so the engine must accept new
        // sounds and callbacks at that point. The new id has to be stored before a callback can be
        // attached to it.
        second = audio.play(halfSecondWav);
        audio.setFinishCallback(second, [&](int, const std::string&) { secondDone = true; });
    });
    // The first sound finishes in frame 31, when the clock reads 0.5 s. The second starts there
    // and needs 30 frames more, which gives 61.
    EXPECT_EQ(runFramesUntil(secondDone, 200), 61);
    EXPECT_NE(second, first);
}

TEST_F(AudioEngineTest, FilesThatCannotPlayYieldTheInvalidId)
{
    struct Case {
        const char* what;
        std::string file;
    };
    const Case cases[] = {
        {"missing", dataDir + "no-such-sound.mp3"},
        {"not a sound", dataDir + "broken.mp3"},
        {"a folder", dataDir},
        {"empty name", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(audio.preload(c.file));
        EXPECT_EQ(audio.play(c.file), AudioEngine::INVALID_AUDIO_ID);
    }
    // A play that fails leaves no STARTED event behind.
    EXPECT_TRUE(audio.getEventLog().empty());

    // Game code may pass on the id of a failed play without checking it: the calls below must
    // change nothing and log nothing, and the getters answer as for a stopped sound.
    const int invalid = AudioEngine::INVALID_AUDIO_ID;
    EXPECT_EQ(audio.getState(invalid), AudioState::STOPPED);
    audio.setVolume(invalid, 1.0f);
    audio.pause(invalid);
    audio.resume(invalid);
    audio.stop(invalid);
    audio.setFinishCallback(invalid, [](int, const std::string&) { FAIL(); });
    EXPECT_EQ(audio.getCurrentTime(invalid), 0.0f);
    EXPECT_EQ(audio.getDuration(invalid), 0.0f);
    EXPECT_TRUE(audio.getEventLog().empty());
}

TEST_F(AudioEngineTest, LogShowsWhatStartedAtWhichVolumeAndWhatStopped)
{
    EXPECT_TRUE(audio.preload(halfSecondWav));
    const int music = audio.play(shortMp3, true, 0.0f);
    const int effect = audio.play(halfSecondWav, false, 0.3f);
    const struct {
        float requested;
        float kept;
    } volumes[] = {{0.8f, 0.8f}, {1.5f, 1.0f}, {-2.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& volume : volumes) {
        audio.setVolume(music, volume.requested);
        EXPECT_EQ(audio.getVolume(music), volume.kept);
    }
    audio.stopAll();

    const std::vector<AudioEvent>& log = audio.getEventLog();
    // Two starts, four volume changes and two stops; the preload adds nothing. The last change,
    // from 0 to 0, is still logged. This is an ASSERT because the lines below index into the log.
    ASSERT_EQ(log.size(), 8u);
    EXPECT_EQ(log[0].type, AudioEvent::Type::STARTED);
    EXPECT_EQ(log[0].file, shortMp3);
    EXPECT_TRUE(log[0].loop);
    EXPECT_EQ(log[1].type, AudioEvent::Type::STARTED);
    EXPECT_EQ(log[1].audioId, effect);
    EXPECT_FLOAT_EQ(log[1].volume, 0.3f);
    EXPECT_FALSE(log[1].loop);
    EXPECT_EQ(log[2].type, AudioEvent::Type::VOLUME_CHANGED);
    EXPECT_FLOAT_EQ(log[2].volume, 0.8f);
    // Stops are logged in the order in which the sounds were started.
    EXPECT_EQ(log[6].type, AudioEvent::Type::STOPPED);
    EXPECT_EQ(log[6].audioId, music);
    EXPECT_EQ(log[7].audioId, effect);
    EXPECT_EQ(audio.getState(music), AudioState::STOPPED);
    EXPECT_EQ(audio.getState(effect), AudioState::STOPPED);
}

TEST_F(AudioEngineTest, WithoutLoggingTheSoundsLeaveNoTrace)
{
    audio.setEventLogging(false);
    const int effect = audio.play(halfSecondWav, false, 0.3f);
    audio.setVolume(effect, 0.5f);
    audio.stop(effect);
    // Logging is switched on again before the log is read, so an empty log means that nothing was
    // recorded in the meantime. It also leaves the setting on for whatever runs next.
    audio.setEventLogging(true);
    EXPECT_TRUE(audio.getEventLog().empty());
}

// Files copied under new names, so that no earlier test has decoded them.
class BackgroundDecodingTest : public AudioEngineTest {
protected:
    // Copies in binary mode so that the bytes stay unchanged, and returns the path of the copy.
    std::string copy(const std::string& source, const std::string& name) const
    {
        std::ifstream in(source, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        folder.write(name, bytes.str());
        return folder.file(name);
    }

    // Belongs to the fixture object, so a test has its own folder. TearDown runs before members
    // are destroyed, so the engine is reset while the folder still exists.
    const testsupport::TempDirectory folder;
};

TEST_F(BackgroundDecodingTest, GivesTheSameSoundAndFinishAsDecodingAtThePlay)
{
    const std::string ahead = copy(shortMp3, "ahead.mp3");
    const std::string atPlay = copy(shortMp3, "at-play.mp3");
    EXPECT_TRUE(audio.preloadInBackground(ahead));
    // Asking again for a file already requested also succeeds.
    EXPECT_TRUE(audio.preloadInBackground(ahead));

    // No wait comes first, so the decoding may still be under way; play must return a usable id
    // either way.
    const int first = audio.play(ahead);
    const int second = audio.play(atPlay);
    ASSERT_NE(first, AudioEngine::INVALID_AUDIO_ID);
    ASSERT_NE(second, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(audio.getDuration(first), audio.getDuration(second));
    std::vector<std::pair<int, double>> finished;
    bool done = false;
    for (const int id : {first, second}) {
        audio.setFinishCallback(id, [&](int finishedId, const std::string&) {
            finished.emplace_back(finishedId, Director::getInstance().getGameTime());
            // Becomes true only at the second finish, so the frame loop does not stop after the
            // first.
            done = finished.size() == 2;
        });
    }
    runFramesUntil(done, 120);
    ASSERT_EQ(finished.size(), 2u);
    // Both sounds end in the same frame, and their callbacks come in the order of the plays.
    EXPECT_EQ(finished[0].first, first);
    EXPECT_EQ(finished[1].first, second);
    EXPECT_EQ(finished[0].second, finished[1].second);
}

TEST_F(BackgroundDecodingTest, AMissingFileIsRefusedAndABrokenOneFailsAtItsPlay)
{
    EXPECT_FALSE(audio.preloadInBackground(folder.file("missing.mp3")));
    EXPECT_FALSE(audio.preloadInBackground(""));
    const std::string broken = copy(dataDir + "broken.mp3", "broken.mp3");
    // True means only that the request was taken. That the content cannot be decoded shows at the
    // play, and a later preload fails too.
    EXPECT_TRUE(audio.preloadInBackground(broken));
    EXPECT_EQ(audio.play(broken), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_FALSE(audio.preload(broken));
    EXPECT_TRUE(audio.getEventLog().empty());
}

TEST_F(BackgroundDecodingTest, AnotherOutputWaitsForItAndDecodesForItself)
{
    // Set before the mixer is opened, replacing any value already there. The variable stays set
    // for the rest of the process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string track = copy(halfSecondWav, "track.wav");
    EXPECT_TRUE(audio.preloadInBackground(track));
    // The output changes while the track may still be decoding for the earlier one. The play below
    // must nevertheless give a valid id and the right duration.
    ASSERT_TRUE(audio.useMixerOutput());
    const int id = audio.play(track);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_NEAR(audio.getDuration(id), 0.5f, 0.002f);
    // Another request directly before close, so closing has to cope with background work that may
    // be unfinished. The id can still be queried afterwards.
    EXPECT_TRUE(audio.preloadInBackground(track));
    audio.close();
    EXPECT_EQ(audio.getState(id), AudioState::STOPPED);
}

// On SDL's dummy audio driver the mixer opens without a sound card, so the mixer output's channels
// are exercised with the same bookkeeping.
TEST_F(AudioEngineTest, MixerOutputKeepsTheSameIdsStatesAndFinishes)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio.useMixerOutput());
    EXPECT_FALSE(audio.isSilent());
    std::vector<int> ids;
    for (int i = 0; i < 40; ++i) ids.push_back(audio.play(halfSecondWav, false, 0.5f)); // beyond 32 channels
    for (const int id : ids) EXPECT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    audio.pause(ids[0]);
    audio.setVolume(ids[1], 0.2f);
    audio.stop(ids[2]);
    int finished = 0;
    // Callbacks are also set on the paused and the stopped sound, and neither may fire.
    for (const int id : ids) audio.setFinishCallback(id, [&](int, const std::string&) { ++finished; });
    // The same 31 frames a half-second sound needs elsewhere in these tests. Of the 40 sounds, one
    // is paused and one stopped, which leaves 38 to finish.
    for (int i = 0; i < 31; ++i) Director::getInstance().runFrame(frame);
    EXPECT_EQ(finished, 38);
    EXPECT_EQ(audio.getState(ids[0]), AudioState::PAUSED);
    EXPECT_EQ(audio.getState(ids[2]), AudioState::STOPPED);
}

} // namespace
