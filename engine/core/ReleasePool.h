#pragma once

#include <vector>

namespace engine {

class Ref;

// Objects handed over by `autorelease` are released once when the director drains the pool at the
// end of every frame (and when a test drains it by hand).
class ReleasePool {
public:
    static ReleasePool& getInstance();

    void add(Ref* object);
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects.size(); }

private:
    std::vector<Ref*> objects;
};

} // namespace engine
