#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Large buffers straight from the operating system, given back to it the moment they are freed.
void* allocatePixelStorage(std::size_t bytes);
void freePixelStorage(void* storage, std::size_t bytes) noexcept;

// Storage for decoded pixels: a picture handed to the drawing device leaves no heap behind that
// the process keeps but no longer uses. Growing a buffer leaves the new pixels as they come (no
// filling with zeros), since a decoder or a read-back writes every one of them next.
template <class T> struct PixelAllocator {
    using value_type = T;

    PixelAllocator() = default;
    template <class Other> PixelAllocator(const PixelAllocator<Other>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(allocatePixelStorage(count * sizeof(T))); }
    void deallocate(T* storage, std::size_t count) noexcept { freePixelStorage(storage, count * sizeof(T)); }

    template <class U> void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) { ::new (static_cast<void*>(at)) U; }
    template <class U, class... Args> void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

    template <class Other> bool operator==(const PixelAllocator<Other>&) const { return true; }
    template <class Other> bool operator!=(const PixelAllocator<Other>&) const { return false; }
};

using PixelBytes = std::vector<std::uint8_t, PixelAllocator<std::uint8_t>>;

} // namespace engine
