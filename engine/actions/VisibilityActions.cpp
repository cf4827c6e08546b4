/*
 * Two instant actions that switch a node's visibility on or off in perform, which needs the target
 * to be set already. They hold no values of their own, so a clone is simply a newly created action
 * given to withTag.
 */
#include "engine/actions/VisibilityActions.h"

#include "engine/scene/Node.h"

#include <new>

namespace engine {

Show* Show::create()
{
    auto* action = new (std::nothrow) Show();
    return autoreleaseIfInitialised(action, action != nullptr);
}

Show* Show::clone() const
{
    return withTag(create());
}

void Show::perform()
{
    target->setVisible(true);
}

Hide* Hide::create()
{
    auto* action = new (std::nothrow) Hide();
    return autoreleaseIfInitialised(action, action != nullptr);
}

Hide* Hide::clone() const
{
    return withTag(create());
}

void Hide::perform()
{
    target->setVisible(false);
}

} // namespace engine
