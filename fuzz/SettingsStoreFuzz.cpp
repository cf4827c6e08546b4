// The settings store file: any bytes read as a store, and any text stored is read back as it was
// written.
#include "fuzz/FuzzSupport.h"

#include "engine/platform/SettingsStore.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    const std::string bytes = fuzzsupport::asText(data, size);
    fuzzsupport::writeScratch(engine::SettingsStore::FILE_NAME, bytes);
    store.reload();
    store.getStringForKey("orbs");
    store.setStringForKey(bytes, bytes);
    if (!store.flush()) std::abort();
    store.reload();
    const std::string once = store.getStringForKey(bytes, "");
    store.setStringForKey("again", once);
    if (!store.flush()) std::abort();
    store.reload();
    if (store.getStringForKey("again", "") != once) std::abort();
    return 0;
}
