/*
 * Holds the parts of a combined action, from one retain each at init to one release each at
 * destruction.
 */
#include "engine/actions/ActionGroup.h"

#include <algorithm>

namespace engine {

bool ActionGroup::initWithActions(const std::vector<FiniteTimeAction*>& list)
{
    // Checked before anything is stored, so a refused list leaves no references to release.
    if (std::find(list.begin(), list.end(), nullptr) != list.end()) return false;
    actions = list;
    for (FiniteTimeAction* action : actions) action->retain();
    return initWithDuration(0.0f);
}

ActionGroup::~ActionGroup()
{
    for (FiniteTimeAction* action : actions) action->release();
}

std::vector<FiniteTimeAction*> ActionGroup::cloneActions() const
{
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions.size());
    for (const FiniteTimeAction* action : actions) copies.push_back(action->clone());
    return copies;
}

} // namespace engine
