// A picture file: any bytes decode safely, in bounded memory, or to nothing.
#include "fuzz/FuzzSupport.h"

#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::Image::decodeFile(fuzzsupport::writeScratch("picture.png", fuzzsupport::asText(data, size)));
    return 0;
}
