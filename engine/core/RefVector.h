/*
 * Keeps an ordered list of raw pointers and balances each insertion with a retain and each removal
 * with a release. Entries leave the list before they are released, because a release may run a
 * destructor that looks at this same list. Entries must not be null, as they are dereferenced
 * unchecked.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// A list that holds an extra reference to each entry until it is removed or the list is cleared.
template <typename T>
class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector& other) : items(other.items) { for (T* item : items) item->retain(); }
    RefVector& operator=(const RefVector& other)
    {
        if (this != &other) {
            // The temporary retains the new entries first, then takes the old ones and releases
            // them.
            RefVector copy(other);
            std::swap(items, copy.items);
        }
        return *this;
    }
    ~RefVector() { clear(); }

    void pushBack(T* item) { item->retain(); items.push_back(item); }
    // The index may equal size(), which appends; a larger one is undefined.
    void insert(std::size_t index, T* item) { item->retain(); items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), item); }

    void eraseAt(std::size_t index)
    {
        T* const item = items[index];
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    // Removes the first match only; an object added twice stays in the list with its other
    // reference.
    bool eraseObject(T* item)
    {
        const auto found = std::find(items.begin(), items.end(), item);
        if (found == items.end()) return false;
        items.erase(found);
        item->release();
        return true;
    }
    void clear()
    {
        std::vector<T*> old;
        old.swap(items);
        for (T* item : old) item->release();
    }

    bool contains(const T* item) const { return std::find(items.begin(), items.end(), item) != items.end(); }
    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    T* at(std::size_t index) const { return items[index]; }
    T* front() const { return items.front(); }
    T* back() const { return items.back(); }

    typename std::vector<T*>::const_iterator begin() const { return items.begin(); }
    typename std::vector<T*>::const_iterator end() const { return items.end(); }

private:
    std::vector<T*> items;
};

} // namespace engine
