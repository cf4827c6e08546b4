#pragma once

#include "engine/audio/AudioEvent.h"
#include "engine/audio/AudioOutput.h"

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <map>
#include <unordered_map>
#include <vector>

namespace engine {

enum class AudioState { STOPPED, PLAYING, PAUSED };

// Plays sound effects and music. Every sound that plays has an id; ids, states, positions and
// finishes follow the game clock (the director's frame time), whatever the output, so a headless
// run sees the same sounds end at the same frames as a player would hear them. Files are looked up
// through FileUtils and decoded once. Main thread only; finish callbacks run on the main thread
// during a frame.
class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    using FinishCallback = std::function<void(int audioId, const std::string& file)>;

    static AudioEngine& getInstance();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Sound through the system's audio device; false (and silent output kept) when there is none.
    bool useMixerOutput();
    // No sound, same bookkeeping. The default.
    void useSilentOutput();
    bool isSilent() const { return silent; }

    // Decodes the file ahead of its first play; false when it is missing or cannot be decoded.
    bool preload(const std::string& file);
    // Decodes the file on a thread of its own, so that its first preload or play takes the sound
    // without decoding it, or waits only for the rest of the decoding. The same sound as preload
    // gives. False when the file is missing; a file that cannot be decoded fails at its first play.
    bool preloadInBackground(const std::string& file);

    // Starts the file from the beginning at volume 0 to 1. Returns INVALID_AUDIO_ID when the file
    // is missing or cannot be decoded.
    int play(const std::string& file, bool loop = false, float volume = 1.0f);

    void setVolume(int audioId, float volume);
    // 0 for ids that are not playing or paused.
    float getVolume(int audioId) const;
    // STOPPED for ids that finished, were stopped or never existed (the invalid id included).
    AudioState getState(int audioId) const;
    // Seconds into the file (within the current pass for a loop); 0 when stopped.
    float getCurrentTime(int audioId) const;
    // Length of the file in seconds; 0 when stopped.
    float getDuration(int audioId) const;

    // Called once when the sound reaches its end; never for loops or for stopped sounds.
    void setFinishCallback(int audioId, FinishCallback callback);

    void pause(int audioId);
    void resume(int audioId);
    // Every playing sound pauses, and every paused sound resumes, where it was.
    void pauseAll();
    void resumeAll();
    void stop(int audioId);
    void stopAll();

    // While logging is on, what happened so far, oldest first. Off unless asked for (tests and
    // measurements), so that a long session does not keep every sound it ever played.
    void setEventLogging(bool on) { logging = on; }
    const std::vector<AudioEvent>& getEventLog() const { return eventLog; }
    void clearEventLog() { eventLog.clear(); }

    // Stops every sound and closes the output, for the end of the program, once the decoding in
    // the background has finished. A later use opens the silent output.
    void close();

    // Back to a fresh start for tests: every sound stops without callbacks, the log is cleared,
    // ids count from 0 again and the silent output is used. Decoded files stay cached.
    void reset();

private:
    struct Voice {
        std::string file;
        std::shared_ptr<const DecodedSound> sound;
        bool loop;
        float volume;
        AudioState state;
        // Seconds played up to the last pause or resume, and the clock at that resume.
        double playedBefore;
        double resumedAt;
        FinishCallback onFinish;
    };

    AudioEngine();
    ~AudioEngine() = default;

    void setOutput(std::unique_ptr<AudioOutput> next, bool nextIsSilent);
    AudioOutput& output();
    std::shared_ptr<const DecodedSound> load(const std::string& file);
    // Waits for every decoding in the background and drops what it made.
    void finishBackgroundDecoding();
    double now() const;
    double playedSeconds(const Voice& voice) const;
    Voice* find(int audioId);
    const Voice* find(int audioId) const;
    void log(AudioEvent::Type type, int audioId, const Voice& voice);
    void pauseVoice(int audioId, Voice& voice);
    void resumeVoice(int audioId, Voice& voice);
    void stopVoice(int audioId);
    void keepClockRunning();
    void deliverFinishes();

    std::unique_ptr<AudioOutput> out;
    bool silent = true;
    std::unordered_map<std::string, std::shared_ptr<const DecodedSound>> cache;
    // By full path, for the output in use: the sounds being decoded in the background.
    std::unordered_map<std::string, std::future<std::shared_ptr<const DecodedSound>>> decoding;
    std::map<int, Voice> voices;
    bool logging = false;
    std::vector<AudioEvent> eventLog;
    int nextId = 0;
};

} // namespace engine
