#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/audio/MixerDevice.h"

#include <memory>
#include <unordered_map>

namespace engine {

// Plays through SDL2_mixer: every sound is a decoded chunk on a mixer channel of its own.
class MixerOutput : public AudioOutput {
public:
    // Null when the system has no usable audio device.
    static std::unique_ptr<MixerOutput> open();
    ~MixerOutput() override;

    bool start(int audioId, const DecodedSound& sound, bool loop, float volume) override;
    void setVolume(int audioId, float volume) override;
    void pause(int audioId) override;
    void resume(int audioId) override;
    void stop(int audioId) override;

private:
    explicit MixerOutput(std::unique_ptr<MixerDevice> openedDevice);
    // A channel with nothing on it, more channels when all are busy; -1 when none can be had.
    static int freeChannel();
    // The sound's channel while the mixer still plays it there, otherwise -1.
    int channelOf(int audioId) const;

    std::unique_ptr<MixerDevice> device;
    std::unordered_map<int, int> channels;
};

} // namespace engine
