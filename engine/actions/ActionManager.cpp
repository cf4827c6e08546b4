#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager()
{
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    // An action already running (here or inside another action) cannot run a second time.
    if (action == nullptr || target == nullptr || action->getTarget() != nullptr) return;
    action->retain();
    target->retain();
    entries.push_back({action, target, paused, false});
    action->startWithTarget(target);
}

void ActionManager::markRemoved(Entry& entry)
{
    if (entry.removed) return;
    entry.removed = true;
    anyRemoved = true;
    // Stopped at once: an action removed in the middle of its own step (a call step that stops
    // its node) sees its target cleared and goes no further. The references go with the next
    // purge, so that removing many nodes one by one costs no more than a pass over the list.
    entry.action->stop();
}

void ActionManager::removeAction(Action* action)
{
    for (Entry& entry : entries) {
        if (entry.action == action && !entry.removed) {
            markRemoved(entry);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    for (Entry& entry : entries) {
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) {
            markRemoved(entry);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target)
{
    for (Entry& entry : entries) {
        if (entry.target == target && entry.action->getTag() == tag) markRemoved(entry);
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    for (Entry& entry : entries) {
        if (entry.target == target) markRemoved(entry);
    }
}

void ActionManager::removeAllActions()
{
    for (Entry& entry : entries) markRemoved(entry);
    if (!updating) purgeRemoved();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    for (const Entry& entry : entries) {
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) return entry.action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [target](const Entry& e) {
        return !e.removed && e.target == target;
    }));
}

std::size_t ActionManager::getNumberOfRunningActions() const
{
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.removed; }));
}

void ActionManager::pauseTarget(const Node* target)
{
    for (Entry& entry : entries) {
        if (entry.target == target) entry.paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target)
{
    for (Entry& entry : entries) {
        if (entry.target == target) entry.paused = false;
    }
}

void ActionManager::update(float dt)
{
    // An update from inside a step leaves the list to the outer one.
    const bool nested = updating;
    updating = true;
    // By index: steps may add actions, which go to the end of the list and start next frame.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i].removed || entries[i].paused) continue;
        Action* const action = entries[i].action;
        action->step(dt);
        if (!entries[i].removed && action->isDone()) markRemoved(entries[i]);
    }
    updating = nested;
    if (!nested) purgeRemoved();
}

void ActionManager::purgeRemoved()
{
    if (!anyRemoved) return;
    anyRemoved = false;
    std::vector<Entry> finished;
    auto kept = entries.begin();
    for (const Entry& entry : entries) {
        if (entry.removed) {
            finished.push_back(entry);
        } else {
            *kept++ = entry;
        }
    }
    entries.erase(kept, entries.end());
    // Releasing may run arbitrary code (a removed node's destructor): do it once the list is
    // consistent again.
    for (const Entry& entry : finished) {
        entry.action->release();
        entry.target->release();
    }
}

} // namespace engine
