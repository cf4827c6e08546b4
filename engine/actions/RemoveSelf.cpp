/*
 * Takes the target out of its parent when performed, passing on the clean-up choice made at
 * creation.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

#include <new>

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    auto* action = new (std::nothrow) RemoveSelf();
    if (action) action->withCleanup = cleanup;
    return autoreleaseIfInitialised(action, action != nullptr);
}

RemoveSelf* RemoveSelf::clone() const
{
    // The flag is passed explicitly, since create() would otherwise fall back to true.
    return withTag(create(withCleanup));
}

void RemoveSelf::perform()
{
    target->removeFromParentAndCleanup(withCleanup);
}

} // namespace engine
