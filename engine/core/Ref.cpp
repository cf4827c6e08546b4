/*
 * Counts references and deletes the object at zero; autorelease leaves the count alone and queues
 * one release for later.
 */
#include "engine/core/Ref.h"

#include "engine/core/ReleasePool.h"

#include <cassert>

namespace engine {

void Ref::retain()
{
    assert(referenceCount > 0);
    ++referenceCount;
}

void Ref::release()
{
    assert(referenceCount > 0);
    if (--referenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    ReleasePool::getInstance().add(this);
    return this;
}

} // namespace engine
