/*
 * Opens the device on SDL's dummy driver and hands its ownership to the new output.
 */
#include "engine/audio/SilentOutput.h"

#include <new>

namespace engine {

std::unique_ptr<SilentOutput> SilentOutput::open()
{
    std::unique_ptr<MixerDevice> device = MixerDevice::open("dummy");
    if (!device) return nullptr;
    return std::unique_ptr<SilentOutput>(new (std::nothrow) SilentOutput(std::move(device)));
}

} // namespace engine
