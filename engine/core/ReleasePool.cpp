#include "engine/core/ReleasePool.h"

#include "engine/core/Ref.h"

#include <algorithm>

namespace engine {

ReleasePool& ReleasePool::getInstance()
{
    static ReleasePool pool;
    return pool;
}

void ReleasePool::add(Ref* object)
{
    objects.push_back(object);
}

void ReleasePool::drain()
{
    // Releasing may destroy objects whose destructors autorelease others: keep draining until empty.
    while (!objects.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects);
        for (Ref* object : batch) {
            object->release();
        }
    }
}

bool ReleasePool::contains(const Ref* object) const
{
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

} // namespace engine
