// A particle file: read safely, and the system it makes runs a second of frames.
#include "fuzz/FuzzSupport.h"

#include "engine/core/ReleasePool.h"
#include "engine/particles/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzzsupport::writeScratch("particles/effect.plist", fuzzsupport::asText(data, size));
    if (engine::ParticleSystem* const system = engine::ParticleSystem::create(path)) {
        for (int frame = 0; frame < 60; ++frame) system->update(1.0f / 60.0f);
    }
    engine::ReleasePool::getInstance().drain();
    return 0;
}
