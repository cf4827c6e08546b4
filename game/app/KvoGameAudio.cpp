/*
 * Plays effects, bot voice lines and looping music through the audio engine, and applies the two
 * volume settings. Effects are tracked by id in a list that finish callbacks and a sweep for
 * stopped ids keep short. Music uses two slots, current and previous: starting a track moves the
 * old one to the previous slot, and repeated crossfade calls then shift the volume between them
 * until the old track is stopped.
 */
#include "game/app/KvoGame.h"

#include "game/app/KUserDefault.h"
#include "game/app/StoredKeys.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"

#include <algorithm>

using engine::AudioEngine;
using engine::AudioState;

namespace {

// Levels below these limits count as muted; a level equal to the limit still plays.
constexpr float LOWEST_SOUND_VOLUME = 0.1f;
constexpr float LOWEST_MUSIC_VOLUME = 0.05f;
// A bot voice line shorter than this is never cut off by the next one.
constexpr float BOT_SOUND_GUARD_SECONDS = 1.0f;

std::string soundPath(const std::string& file)
{
    return "sounds/" + file;
}

} // namespace

void KvoGame::preloadSounds()
{
    static const char* const effects[] = {
        "Jigsaw_Click.mp3", "UI_Button_3.mp3", "UI_Button_4.mp3", "UI_Button_6.mp3", "UI_Button_14.mp3",
        "UI_Button_7.mp3", "Platform_Crumble_2.1.mp3", "Power_Up_2.mp3",
        "Purchase_1.2.mp3", "Purchase_2.2.mp3",
        "Wee_2.mp3", "Extra_Select_4.mp3",
        "Fail_1.mp3", "Fail_3.mp3", "Fail_7.mp3", "Fail_8.mp3", "Fail_13.mp3", "Fail_14.mp3",
        "Wee_8.mp3", "Wee_10.mp3", "Wee_11.mp3", "Yippe_2.mp3",
        "Wee_1.mp3", "Wee_2.mp3", "Wee_4.mp3", "Wee_6.mp3", "Wee_7.mp3",
        "Enemy_Death_8.mp3", "Enemy_Death_10.mp3", "Enemy_Death_15.mp3",
        "Enemy_Taunt_8.mp3", "Enemy_Taunt_9.mp3", "Enemy_Taunt_10.mp3", "Enemy_Taunt_11.mp3",
        "Cluster_2.2.mp3", "Cluster_2.3.mp3",
    };
    AudioEngine& audio = AudioEngine::getInstance();
    for (const char* file : effects) audio.preload(soundPath(file));
    // The music every run plays is decoded meanwhile, so that no frame waits for a whole track
    // when it starts; the other screens' tracks are decoded when first played.
    if (musicVolume < LOWEST_MUSIC_VOLUME) return;
    for (const char* track : {"Music Title Screen.mp3", "Music Gameplay.mp3", "Music Game Over.mp3"}) {
        audio.preloadInBackground(soundPath(track));
    }
}

void KvoGame::playSound(const char* file, bool isBotSound, float volume)
{
    // Building a std::string from a null pointer is undefined, so null must be caught before the
    // call below.
    if (file == nullptr) return;
    startSound(file, isBotSound, volume);
}

void KvoGame::playSound(const std::vector<std::string>& files, bool isBotSound, float volume)
{
    if (files.empty()) return;
    // The upper bound is the last index; the empty test above keeps it from becoming -1.
    const int pick = engine::randomInt(0, static_cast<int>(files.size()) - 1);
    startSound(files[static_cast<std::size_t>(pick)], isBotSound, volume);
}

void KvoGame::startSound(const std::string& file, bool isBotSound, float volume)
{
    // Only exactly -1 selects the stored volume; any other negative level falls under the limit
    // and plays nothing.
    const float level = volume == -1.0f ? soundVolume : volume;
    if (level < LOWEST_SOUND_VOLUME) return;
    // This check can stop the line now playing, so it comes after the mute test: a muted line must
    // not cut off an audible one.
    if (isBotSound && !checkCurBotSoundFinished()) return;
    AudioEngine& audio = AudioEngine::getInstance();
    forgetStoppedSounds();
    const int id = audio.play(soundPath(file), false, level);
    playingSounds.push_back(id);
    if (isBotSound) currentBotSound = id;
    // The callback captures this object, so the destructor has to detach it from the ids still in
    // the list.
    audio.setFinishCallback(id, [this](int finished, const std::string&) {
        const auto found = std::find(playingSounds.begin(), playingSounds.end(), finished);
        if (found != playingSounds.end()) playingSounds.erase(found);
    });
}

// Does more than report: a line past its guard time is stopped here to make room. At 0.4 seconds
// the answer is false and the line goes on; at 1.5 seconds it is stopped and the answer is true.
bool KvoGame::checkCurBotSoundFinished()
{
    AudioEngine& audio = AudioEngine::getInstance();
    if (currentBotSound == AudioEngine::INVALID_AUDIO_ID) return true;
    if (audio.getState(currentBotSound) != AudioState::PLAYING) return true;
    if (audio.getCurrentTime(currentBotSound) > BOT_SOUND_GUARD_SECONDS) {
        audio.stop(currentBotSound);
        currentBotSound = AudioEngine::INVALID_AUDIO_ID;
        return true;
    }
    return false;
}

void KvoGame::stopAllSounds()
{
    AudioEngine& audio = AudioEngine::getInstance();
    // The loop relies on stop not running the finish callback, which would erase from the list
    // being walked. Music ids are not in this list, so tracks play on.
    for (const int id : playingSounds) {
        if (audio.getState(id) == AudioState::PLAYING) audio.stop(id);
    }
    forgetStoppedSounds();
}

void KvoGame::forgetStoppedSounds()
{
    // Stopped effects and failed starts get no finish callback; they leave the list here.
    const AudioEngine& audio = AudioEngine::getInstance();
    playingSounds.erase(std::remove_if(playingSounds.begin(), playingSounds.end(),
                                       [&audio](int id) { return audio.getState(id) == AudioState::STOPPED; }),
                        playingSounds.end());
}

void KvoGame::playMusic(const char* file)
{
    if (file == nullptr) return;
    // Stored before the mute test, because setMusicVolume needs the name to start the track later.
    screenMusic = file;
    if (musicVolume < LOWEST_MUSIC_VOLUME) return;
    AudioEngine& audio = AudioEngine::getInstance();
    // At most two tracks are held. If C is requested while A fades into B, A is stopped here, B
    // becomes the previous track and C the current one.
    if (previousMusic != AudioEngine::INVALID_AUDIO_ID) {
        audio.stop(previousMusic);
        previousMusic = AudioEngine::INVALID_AUDIO_ID;
    }
    if (currentMusic != AudioEngine::INVALID_AUDIO_ID) previousMusic = currentMusic;
    // Starts at volume 0 and stays inaudible until crossFadeMusics or setMusicVolume raises it.
    currentMusic = audio.play(soundPath(file), true, 0.0f);
}

void KvoGame::crossFadeMusics(float x)
{
    if (musicVolume < LOWEST_MUSIC_VOLUME) return;
    AudioEngine& audio = AudioEngine::getInstance();
    // The two levels add up to the music volume: with x = 0.25 and a volume of 0.8, the new track
    // gets 0.2 and the old one 0.6.
    if (currentMusic != AudioEngine::INVALID_AUDIO_ID) audio.setVolume(currentMusic, x * musicVolume);
    if (previousMusic != AudioEngine::INVALID_AUDIO_ID) {
        audio.setVolume(previousMusic, (1.0f - x) * musicVolume);
        // The comparison is exact, so a fade has to end with a call at precisely 1 to release the
        // old track.
        if (x == 1.0f) {
            audio.stop(previousMusic);
            previousMusic = AudioEngine::INVALID_AUDIO_ID;
        }
    }
}

void KvoGame::pauseMusic()
{
    AudioEngine::getInstance().pauseAll();
}

void KvoGame::resumeMusic()
{
    AudioEngine::getInstance().resumeAll();
}

void KvoGame::setSoundVolume(float volume)
{
    // An unchanged value skips the write to the device. Effects already playing keep their level;
    // the new one applies from the next start.
    if (volume == soundVolume) return;
    soundVolume = volume;
    store->setFloatForKey(storedkey::SOUND_VOLUME, volume);
    store->flush();
}

void KvoGame::setMusicVolume(float volume)
{
    if (volume == musicVolume) return;
    // Must be read before the new volume replaces the old one, or the change from muted to audible
    // would go unnoticed.
    const bool wasMuted = musicVolume < LOWEST_MUSIC_VOLUME;
    musicVolume = volume;
    store->setFloatForKey(storedkey::MUSIC_VOLUME, volume);
    store->flush();
    AudioEngine& audio = AudioEngine::getInstance();
    if (currentMusic != AudioEngine::INVALID_AUDIO_ID) audio.setVolume(currentMusic, volume);
    if (volume < LOWEST_MUSIC_VOLUME) {
        // The fade is held while muted: the old track would go on at its last volume for good.
        if (previousMusic != AudioEngine::INVALID_AUDIO_ID) audio.stop(previousMusic);
        previousMusic = AudioEngine::INVALID_AUDIO_ID;
    } else if (wasMuted && currentMusic == AudioEngine::INVALID_AUDIO_ID && !screenMusic.empty()) {
        currentMusic = audio.play(soundPath(screenMusic), true, volume);
    }
}
