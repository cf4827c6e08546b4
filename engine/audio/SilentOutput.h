#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/audio/MixerDevice.h"

#include <memory>

namespace engine {

// Makes no sound. The files are still decoded (on SDL's dummy audio driver), so durations, and
// with them every time and finish the engine reports, are those of the real files.
class SilentOutput : public AudioOutput {
public:
    static std::unique_ptr<SilentOutput> open();

    bool start(int, const DecodedSound&, bool, float) override { return true; }
    void setVolume(int, float) override {}
    void pause(int) override {}
    void resume(int) override {}
    void stop(int) override {}

private:
    explicit SilentOutput(std::unique_ptr<MixerDevice> openedDevice) : device(std::move(openedDevice)) {}

    std::unique_ptr<MixerDevice> device;
};

} // namespace engine
