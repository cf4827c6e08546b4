#include "engine/platform/AllocatorArenas.h"

// Any header of the C library says which library it is.
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

void shareAllocatorArenas()
{
#ifdef __GLIBC__
    constexpr int sharedArenas = 2;
    mallopt(M_ARENA_MAX, sharedArenas);
#endif
}

} // namespace engine
