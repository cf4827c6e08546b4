/*
 * Pairs each retain with one release. Copies retain, moves pass the reference on and leave the
 * source null, and assignments build a temporary and swap.
 */
#pragma once

#include <utility>

namespace engine {

// Holds one reference to a Ref-counted object for as long as it lives.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    // Adds a reference of its own; the creator's first reference still has to be released
    // elsewhere.
    RefPtr(T* object) : pointer(object) { if (pointer) pointer->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other.pointer) {}
    RefPtr(RefPtr&& other) noexcept : pointer(std::exchange(other.pointer, nullptr)) {}
    ~RefPtr() { reset(); }

    // The new object is retained before the old one is released, so self-assignment cannot destroy
    // it.
    RefPtr& operator=(const RefPtr& other) { RefPtr(other).swap(*this); return *this; }
    RefPtr& operator=(RefPtr&& other) noexcept { RefPtr(std::move(other)).swap(*this); return *this; }
    RefPtr& operator=(T* object) { RefPtr(object).swap(*this); return *this; }

    void reset()
    {
        if (pointer) {
            // Nulled first, so a destructor that reaches back here finds it empty.
            T* const old = std::exchange(pointer, nullptr);
            old->release();
        }
    }
    void swap(RefPtr& other) noexcept { std::swap(pointer, other.pointer); }

    T* get() const { return pointer; }
    T* operator->() const { return pointer; }
    T& operator*() const { return *pointer; }
    explicit operator bool() const { return pointer != nullptr; }

private:
    T* pointer = nullptr;
};

template <typename T>
bool operator==(const RefPtr<T>& a, const T* b) { return a.get() == b; }

} // namespace engine
