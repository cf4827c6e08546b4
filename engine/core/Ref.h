#pragma once

namespace engine {

// Intrusive reference count shared by every scene-graph object. An object starts with one
// reference, owned by whoever created it; factories hand that reference to the release pool so
// the object lives until the end of the frame unless someone retains it.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain();
    void release();
    Ref* autorelease();

    int getReferenceCount() const { return referenceCount; }

protected:
    Ref() = default;

private:
    int referenceCount = 1;
};

// The factory every scene-graph class uses: construct without throwing, run the initialisation,
// hand a successful object to the release pool and destroy a failed one.
// Use: auto* node = new (std::nothrow) Node(); return autoreleaseIfInitialised(node, node && node->init());
template <typename T>
T* autoreleaseIfInitialised(T* object, bool initialised)
{
    if (object == nullptr) {
        return nullptr;
    }
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
