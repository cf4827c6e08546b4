// A skeleton's text atlas: any text read safely.
#include "fuzz/FuzzSupport.h"

#include "engine/skeleton/SkeletonAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::SkeletonAtlas::parse(fuzzsupport::asText(data, size), "spine/");
    return 0;
}
