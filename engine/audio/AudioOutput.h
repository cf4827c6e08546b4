#pragma once

#include "engine/audio/DecodedSound.h"

#include <memory>
#include <string>

namespace engine {

// Where the audio engine's sounds go. The engine keeps ids, states, times and finish callbacks on
// the game clock; an output only makes them audible (or not), and decodes files for the engine.
// Every call comes from the main thread.
class AudioOutput {
public:
    AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;
    virtual ~AudioOutput() = default;

    // Decodes a file into this output's sample format; null when it cannot be read or decoded.
    std::shared_ptr<const DecodedSound> decode(const std::string& path) const;

    // False when the sound cannot be started (the engine then reports the invalid id).
    virtual bool start(int audioId, const DecodedSound& sound, bool loop, float volume) = 0;
    virtual void setVolume(int audioId, float volume) = 0;
    virtual void pause(int audioId) = 0;
    virtual void resume(int audioId) = 0;
    // Also called when the engine's clock says a sound has ended, to release what it holds.
    virtual void stop(int audioId) = 0;
};

} // namespace engine
