#pragma once

#include <memory>

namespace engine {

// The SDL audio subsystem with the mixer opened on it, for as long as the object lives.
class MixerDevice {
public:
    // Opens the system's audio device, or the named SDL audio driver ("dummy" plays into nothing).
    // Null when it cannot be opened.
    static std::unique_ptr<MixerDevice> open(const char* driver = nullptr);

    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;
    ~MixerDevice();

private:
    MixerDevice() = default;
};

} // namespace engine
