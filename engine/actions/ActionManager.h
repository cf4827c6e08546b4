#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs every action of every node once per frame, in the order the actions were added. The manager
// holds a reference to each running action and to each target that has actions. Adding or
// removing actions from inside an action's step is safe: a removed action is stopped at once and
// its references are dropped after the next pass (or by removeAllActions); one added during a
// pass takes its first step in the next frame. An action that is already running is not added
// again.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct Entry {
        Action* action;
        Node* target;
        bool paused;
        bool removed;
    };

    void markRemoved(Entry& entry);
    void purgeRemoved();

    std::vector<Entry> entries;
    bool updating = false;
    bool anyRemoved = false;
};

} // namespace engine
