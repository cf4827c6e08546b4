/*
 * Starts music through a screen or a dialog and judges the cross-fade by the audio engine's event
 * log and track states, with no sound listened to. Each test finds a track's id in the log, lets
 * time run, then checks the volume changes logged under that id. The fade-in tests read the game
 * clock right after the change and before time runs, because expectFadeIn measures the first step
 * from that moment.
 */
#include "ScreenFixture.h"

#include "engine/audio/AudioEngine.h"

#include <cmath>

using engine::AudioEngine;
using engine::AudioEvent;

namespace {

class CrossFadeTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        enterScreen();
    }

    // The volume changes of one track, in the order they happened.
    static std::vector<AudioEvent> volumeChanges(int audioId)
    {
        std::vector<AudioEvent> changes;
        for (const AudioEvent& event : AudioEngine::getInstance().getEventLog()) {
            if (event.type == AudioEvent::Type::VOLUME_CHANGED && event.audioId == audioId) changes.push_back(event);
        }
        return changes;
    }

    // The id of the last track started from the file.
    static int startedTrack(const std::string& file)
    {
        // Stays INVALID_AUDIO_ID when the log holds no such start, which is what the tests assert
        // against before they trust the id.
        int id = AudioEngine::INVALID_AUDIO_ID;
        for (const AudioEvent& event : AudioEngine::getInstance().getEventLog()) {
            // Callers pass the same bare name they give to playMusicWithCrossFadeEffect, while the
            // log holds it with the folder in front.
            if (event.type == AudioEvent::Type::STARTED && event.file == "sounds/" + file) id = event.audioId;
        }
        return id;
    }

    // The mix is set 20 times: fractions 0.05 to 1.00 of the music volume (0.5), 0.1 s apart,
    // the first in the frame that follows the change.
    static void expectFadeIn(const std::vector<AudioEvent>& changes, double startedAt)
    {
        // Must be fatal, since the next line reads changes[0]. It leaves only this helper, not the
        // test that called it.
        ASSERT_EQ(changes.size(), 20u);
        EXPECT_LE(changes[0].time - startedAt, testsupport::FRAME_TIME + 1e-6);
        for (std::size_t i = 0; i < changes.size(); ++i) {
            SCOPED_TRACE(i);
            // Step 0 is 0.5 * 1 / 20 = 0.025 and step 19 is the full 0.5.
            EXPECT_FLOAT_EQ(changes[i].volume, 0.5f * static_cast<float>(i + 1) / 20.0f);
            // Measured from the first change, not the previous one, so small delays that add up
            // also fail: step 19 must lie 1.9 s after step 0.
            EXPECT_NEAR(changes[i].time - changes[0].time, 0.1 * static_cast<double>(i), 1e-4);
        }
    }
};

TEST_F(CrossFadeTest, TheNewTrackFadesInOverTwoSecondsInTwentySteps)
{
    screen->playMusicWithCrossFadeEffect("Music Title Screen.mp3");
    const int track = startedTrack("Music Title Screen.mp3");
    ASSERT_NE(track, AudioEngine::INVALID_AUDIO_ID);
    const double startedAt = engine::Director::getInstance().getGameTime();

    testsupport::runSeconds(3.0);
    expectFadeIn(volumeChanges(track), startedAt);
}

TEST_F(CrossFadeTest, TheOldTrackFadesOutAndStopsAtTheEnd)
{
    screen->playMusicWithCrossFadeEffect("Music Title Screen.mp3");
    testsupport::runSeconds(2.5);
    // Looked up before the log is cleared, because startedTrack can find a track only through its
    // logged start. Clearing then drops the title's 20 fade-in steps, so the 20 counted below
    // belong to the fade-out alone.
    const int title = startedTrack("Music Title Screen.mp3");
    AudioEngine::getInstance().clearEventLog();

    screen->playMusicWithCrossFadeEffect("Music Gameplay.mp3");
    testsupport::runSeconds(2.5);
    const std::vector<AudioEvent> fadingOut = volumeChanges(title);
    ASSERT_EQ(fadingOut.size(), 20u);
    // The first step down leaves 19 of 20 parts: 0.5 * 0.95 = 0.475.
    EXPECT_FLOAT_EQ(fadingOut.front().volume, 0.5f * 0.95f);
    EXPECT_EQ(AudioEngine::getInstance().getState(title), engine::AudioState::STOPPED);
    EXPECT_EQ(AudioEngine::getInstance().getState(startedTrack("Music Gameplay.mp3")), engine::AudioState::PLAYING);
}

TEST_F(CrossFadeTest, AChangeDuringTheFadeTakesTheFadeOver)
{
    screen->playMusicWithCrossFadeEffect("Music Title Screen.mp3");
    // Half a second is about five of the twenty steps, so the title is still fading in when the
    // next track takes over. The pause track must nevertheless begin at its own first step, 0.025.
    testsupport::runSeconds(0.5);
    screen->playMusicWithCrossFadeEffect("Music Pause.mp3");
    const int pause = startedTrack("Music Pause.mp3");
    const double startedAt = engine::Director::getInstance().getGameTime();

    testsupport::runSeconds(3.0);
    expectFadeIn(volumeChanges(pause), startedAt);
}

TEST_F(CrossFadeTest, ADialogChangesTheMusicOfItsScreen)
{
    TestDialog* const dialog = openDialog("dialog");
    dialog->playMusicWithCrossFadeEffect("Music Settings.mp3");
    const int track = startedTrack("Music Settings.mp3");
    ASSERT_NE(track, AudioEngine::INVALID_AUDIO_ID);
    const double startedAt = engine::Director::getInstance().getGameTime();

    testsupport::runSeconds(3.0);
    expectFadeIn(volumeChanges(track), startedAt);
}

} // namespace
