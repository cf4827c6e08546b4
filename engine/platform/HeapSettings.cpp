#include "engine/platform/HeapSettings.h"

// Any header of the C library says which library it is.
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

void applyHeapSettings()
{
#ifdef __GLIBC__
    constexpr int sharedArenas = 2;
    constexpr int mappedFromBytes = 128 * 1024;
    mallopt(M_ARENA_MAX, sharedArenas);
    mallopt(M_MMAP_THRESHOLD, mappedFromBytes);
#endif
}

} // namespace engine
