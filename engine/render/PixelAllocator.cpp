/*
 * Serves pixel buffers from the heap or from private anonymous mappings, chosen by byte count
 * alone.
 */
#include "engine/render/PixelAllocator.h"

#include <new>
#include <sys/mman.h>

namespace engine {
namespace {

// Below this, pixels live on the heap like anything else.
constexpr std::size_t MAPPED_FROM = 256 * 1024;

} // namespace

void* allocatePixelStorage(std::size_t bytes)
{
    if (bytes < MAPPED_FROM) return ::operator new(bytes);
    void* const mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    return mapped;
}

// Nothing records where storage came from, so `bytes` must be the count it was allocated with;
// another count could pick the wrong release call.
void freePixelStorage(void* storage, std::size_t bytes) noexcept
{
    if (bytes < MAPPED_FROM) {
        ::operator delete(storage);
    } else {
        ::munmap(storage, bytes);
    }
}

} // namespace engine
