/*
 * Tracks playing sounds on the game clock and passes starts, stops, pauses and volumes to an
 * output that is audible or silent. A play takes its sound from the cache, from a background
 * decoding or from a fresh decode, then gets an id and an entry in voices. Positions are computed
 * from clock readings, not asked of the output, and a schedule compares them with the lengths to
 * find finished sounds. Decoded sounds belong to the output that made them, so a change of output
 * first waits for background decodings, then drops voices and cache.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/MixerOutput.h"
#include "engine/audio/SilentOutput.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scheduler/Scheduler.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <system_error>

namespace engine {

namespace {

// Together with the engine's address this identifies the schedule, so checking, adding and
// removing it all mean the same entry.
const char* const clockKey = "audio-clock";

// A sound counts as ended this close to its length, so fixed frames summed in floating point
// finish it on the frame that reaches the length rather than one later.
constexpr double endTolerance = 1e-6;

float clampVolume(float volume)
{
    // Written as a negation because a comparison with NaN is false. As examples, -0.2 gives 0 and
    // 1.5 gives 1.
    if (!(volume > 0.0f)) return 0.0f; // also NaN
    return std::min(volume, 1.0f);
}

} // namespace

AudioEngine& AudioEngine::getInstance()
{
    // Never destroyed, like the director: sounds may be touched by nodes destroyed at exit.
    static AudioEngine* const engine = new AudioEngine();
    return *engine;
}

AudioEngine::AudioEngine() = default;

bool AudioEngine::useMixerOutput()
{
    // Opening again would stop every sound and empty the cache for nothing.
    if (out && !silent) return true;
    // The mixer and the dummy device cannot be open at once: release the silent one first.
    setOutput(nullptr, true);
    std::unique_ptr<MixerOutput> mixer = MixerOutput::open();
    if (!mixer) {
        useSilentOutput();
        return false;
    }
    setOutput(std::move(mixer), false);
    return true;
}

void AudioEngine::useSilentOutput()
{
    if (out && silent) return;
    // Closes the current output first; in a single call, SilentOutput::open would run while the
    // old output was still open.
    setOutput(nullptr, true);
    setOutput(SilentOutput::open(), true);
}

void AudioEngine::setOutput(std::unique_ptr<AudioOutput> next, bool nextIsSilent)
{
    // Decoded chunks belong to the device they were made for.
    finishBackgroundDecoding();
    stopAll();
    voices.clear();
    // Has to come before out is replaced, which destroys the old output: dropping the last
    // reference to a sound frees its chunk.
    cache.clear();
    out = std::move(next);
    silent = nextIsSilent;
}

AudioOutput& AudioEngine::output()
{
    if (!out) useSilentOutput();
    return *out;
}

std::shared_ptr<const DecodedSound> AudioEngine::load(const std::string& file)
{
    // Cache and pending decodings are keyed by full path, so names that lead to the same path
    // share one decoded sound.
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) return nullptr;
    const auto cached = cache.find(path);
    if (cached != cache.end()) return cached->second;
    if (!out) useSilentOutput();
    if (!out) return nullptr;
    std::shared_ptr<const DecodedSound> sound;
    const auto pending = decoding.find(path);
    if (pending != decoding.end()) {
        // Waits for the background thread if it is still decoding. A future gives its result only
        // once, so the entry is erased and the cache takes over.
        sound = pending->second.get();
        decoding.erase(pending);
    } else {
        sound = out->decode(path);
    }
    // A failed decode is not remembered, so the next request tries the file again.
    if (sound) cache.emplace(path, sound);
    return sound;
}

bool AudioEngine::preload(const std::string& file)
{
    return load(file) != nullptr;
}

bool AudioEngine::preloadInBackground(const std::string& file)
{
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) return false;
    if (cache.count(path) != 0 || decoding.count(path) != 0) return true;
    if (!out) useSilentOutput();
    if (!out) return true;
    try {
        // The raw output pointer stays valid because setOutput waits for these decodings before it
        // replaces the output. The thread only returns its result; load puts it in the cache
        // later, so the maps need no lock.
        decoding.emplace(path, std::async(std::launch::async, [output = out.get(), path] {
                             std::shared_ptr<const DecodedSound> sound = output->decode(path);
                             // SDL keeps its error text per thread; this thread is not one of SDL's own.
                             SDL_TLSCleanup();
                             return sound;
                         }));
    } catch (const std::system_error&) {
        // No thread to spare: the first play decodes it.
    }
    return true;
}

void AudioEngine::finishBackgroundDecoding()
{
    // Uses wait, not get, because the results are dropped and get would rethrow an exception from
    // the decoding.
    for (auto& entry : decoding) entry.second.wait();
    decoding.clear();
}

int AudioEngine::play(const std::string& file, bool loop, float volume)
{
    std::shared_ptr<const DecodedSound> sound = load(file);
    if (!sound) return INVALID_AUDIO_ID;
    const int audioId = nextId;
    const float level = clampVolume(volume);
    if (!output().start(audioId, *sound, loop, level)) return INVALID_AUDIO_ID;
    // The id is used up only once the output has started the sound, so a failed play leaves no gap
    // in the numbering.
    ++nextId;
    Voice& voice = voices[audioId];
    voice = Voice{file, std::move(sound), loop, level, AudioState::PLAYING, 0.0, now(), nullptr};
    log(AudioEvent::Type::STARTED, audioId, voice);
    keepClockRunning();
    return audioId;
}

void AudioEngine::setVolume(int audioId, float volume)
{
    Voice* const voice = find(audioId);
    if (voice == nullptr) return;
    voice->volume = clampVolume(volume);
    output().setVolume(audioId, voice->volume);
    log(AudioEvent::Type::VOLUME_CHANGED, audioId, *voice);
}

float AudioEngine::getVolume(int audioId) const
{
    const Voice* const voice = find(audioId);
    return voice ? voice->volume : 0.0f;
}

AudioState AudioEngine::getState(int audioId) const
{
    const Voice* const voice = find(audioId);
    return voice ? voice->state : AudioState::STOPPED;
}

float AudioEngine::getCurrentTime(int audioId) const
{
    const Voice* const voice = find(audioId);
    if (voice == nullptr) return 0.0f;
    const double played = playedSeconds(*voice);
    const double duration = voice->sound->duration;
    // fmod with a length of zero would give NaN.
    if (duration <= 0.0) return 0.0f;
    // A loop of 2 s that has played for 5 s is 1 s into its current pass.
    if (voice->loop) return static_cast<float>(std::fmod(played, duration));
    // The clock can run past the end before the finish is delivered, so the position is held at
    // the length.
    return static_cast<float>(std::min(played, duration));
}

float AudioEngine::getDuration(int audioId) const
{
    const Voice* const voice = find(audioId);
    return voice ? static_cast<float>(voice->sound->duration) : 0.0f;
}

void AudioEngine::setFinishCallback(int audioId, FinishCallback callback)
{
    Voice* const voice = find(audioId);
    // For an id that is no longer playing or paused, the callback is dropped without a call. A
    // later callback replaces an earlier one.
    if (voice) voice->onFinish = std::move(callback);
}

void AudioEngine::pause(int audioId)
{
    Voice* const voice = find(audioId);
    if (voice) pauseVoice(audioId, *voice);
}

void AudioEngine::resume(int audioId)
{
    Voice* const voice = find(audioId);
    if (voice) resumeVoice(audioId, *voice);
}

void AudioEngine::pauseAll()
{
    for (auto& [audioId, voice] : voices) pauseVoice(audioId, voice);
}

void AudioEngine::resumeAll()
{
    for (auto& [audioId, voice] : voices) resumeVoice(audioId, voice);
}

void AudioEngine::pauseVoice(int audioId, Voice& voice)
{
    if (voice.state != AudioState::PLAYING) return;
    // Has to be read before the state changes, since playedSeconds counts running time only while
    // PLAYING. With 1.5 s played before a resume at clock 10, a pause at 12 stores 3.5.
    voice.playedBefore = playedSeconds(voice);
    voice.state = AudioState::PAUSED;
    out->pause(audioId);
    log(AudioEvent::Type::PAUSED, audioId, voice);
}

void AudioEngine::resumeVoice(int audioId, Voice& voice)
{
    if (voice.state != AudioState::PAUSED) return;
    // Counting restarts from here on top of playedBefore, so the time spent paused is left out.
    voice.resumedAt = now();
    voice.state = AudioState::PLAYING;
    out->resume(audioId);
    log(AudioEvent::Type::RESUMED, audioId, voice);
    keepClockRunning();
}

void AudioEngine::stop(int audioId)
{
    const Voice* const voice = find(audioId);
    if (voice == nullptr) return;
    // Logged first, because stopVoice erases the entry that voice points to.
    log(AudioEvent::Type::STOPPED, audioId, *voice);
    stopVoice(audioId);
}

void AudioEngine::stopAll()
{
    // out needs no null check: an entry exists only after an output started it, and setOutput
    // empties voices before replacing out.
    for (const auto& [audioId, voice] : voices) {
        log(AudioEvent::Type::STOPPED, audioId, voice);
        out->stop(audioId);
    }
    voices.clear();
}

void AudioEngine::stopVoice(int audioId)
{
    out->stop(audioId);
    // Also destroys the finish callback without calling it; deliverFinishes moves it out
    // beforehand.
    voices.erase(audioId);
}

void AudioEngine::close()
{
    setOutput(nullptr, true);
}

void AudioEngine::reset()
{
    for (const auto& entry : voices) out->stop(entry.first);
    voices.clear();
    eventLog.clear();
    nextId = 0;
    // Returns at once if the silent output is already in use, which leaves the cache filled; a
    // change from the mixer empties it.
    useSilentOutput();
    Director::getInstance().getScheduler().unschedule(clockKey, this);
}

double AudioEngine::now() const
{
    return Director::getInstance().getGameTime();
}

double AudioEngine::playedSeconds(const Voice& voice) const
{
    if (voice.state != AudioState::PLAYING) return voice.playedBefore;
    // The clock only goes back when a test resets the director under a playing sound.
    return voice.playedBefore + std::max(0.0, now() - voice.resumedAt);
}

AudioEngine::Voice* AudioEngine::find(int audioId)
{
    const auto found = voices.find(audioId);
    return found == voices.end() ? nullptr : &found->second;
}

const AudioEngine::Voice* AudioEngine::find(int audioId) const
{
    const auto found = voices.find(audioId);
    return found == voices.end() ? nullptr : &found->second;
}

void AudioEngine::log(AudioEvent::Type type, int audioId, const Voice& voice)
{
    if (logging) eventLog.push_back(AudioEvent{type, audioId, voice.file, voice.volume, voice.loop, now()});
}

// Finishes are found once a frame by a schedule on the director's scheduler. A director reset
// drops every schedule, so each start or resume makes sure it is still there.
void AudioEngine::keepClockRunning()
{
    Scheduler& scheduler = Director::getInstance().getScheduler();
    if (scheduler.isScheduled(clockKey, this)) return;
    scheduler.schedule([this](float) { deliverFinishes(); }, this, 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, false,
                       clockKey);
}

void AudioEngine::deliverFinishes()
{
    // Ids are collected first because stopVoice and the callbacks change voices, which must not
    // happen while it is being looped over. The map is ordered, so sounds ending in the same frame
    // finish in the order of their ids.
    std::vector<int> ended;
    for (const auto& [audioId, voice] : voices) {
        // With the tolerance, a sound of 1 s has ended at 0.9999995 s played but not yet at
        // 0.99999 s.
        if (voice.state == AudioState::PLAYING && !voice.loop &&
            playedSeconds(voice) + endTolerance >= voice.sound->duration) {
            ended.push_back(audioId);
        }
    }
    for (const int audioId : ended) {
        Voice* const voice = find(audioId);
        // An earlier callback of this frame may have stopped it already.
        if (voice == nullptr) continue;
        // Callback and file name are taken out before stopVoice erases their entry. The callback
        // runs last, so it finds the sound already STOPPED and can start it again.
        FinishCallback callback = std::move(voice->onFinish);
        const std::string file = voice->file;
        log(AudioEvent::Type::FINISHED, audioId, *voice);
        stopVoice(audioId);
        if (callback) callback(audioId, file);
    }
    // Callbacks may have started new sounds; the clock rests only when nothing plays.
    const bool anyPlaying = std::any_of(voices.begin(), voices.end(),
                                        [](const auto& entry) { return entry.second.state == AudioState::PLAYING; });
    if (!anyPlaying) Director::getInstance().getScheduler().unschedule(clockKey, this);
}

} // namespace engine
