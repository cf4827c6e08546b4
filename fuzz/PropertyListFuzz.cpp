// Property lists from files and the store: any bytes read safely, and whatever reads writes back
// as a document that every later write repeats exactly.
#include "fuzz/FuzzSupport.h"

#include "engine/platform/PropertyList.h"

#include <cstdlib>

using engine::PropertyList::parse;
using engine::PropertyList::serialize;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<engine::Value> read = parse(fuzzsupport::asText(data, size));
    if (!read) return 0;
    // The first write may merge keys that differ only in bytes XML cannot hold; from then on
    // nothing changes.
    const std::optional<engine::Value> once = parse(serialize(*read));
    if (!once) std::abort();
    const std::string written = serialize(*once);
    const std::optional<engine::Value> twice = parse(written);
    if (!twice || serialize(*twice) != written) std::abort();
    return 0;
}
