// A compiled skeleton file: any bytes read safely.
#include "fuzz/FuzzSupport.h"

#include "engine/skeleton/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::SkeletonData::parse(fuzzsupport::asText(data, size), 0.5f);
    return 0;
}
