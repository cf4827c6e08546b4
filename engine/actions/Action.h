#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

// A timed change applied to a target node by the action manager, frame by frame.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh copy that can run on another node.
    virtual Action* clone() const = 0;

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* node);
    // Called when the action finishes or is removed; the target is cleared.
    virtual void stop();
    // Advances by dt seconds of frame time.
    virtual void step(float dt) = 0;
    // Applies the state at the fraction t (0 start, 1 end) of the action.
    virtual void update(float t) = 0;

    Node* getTarget() const { return target; }
    // The node the action was started on; targeted actions change `target` but keep this.
    Node* getOriginalTarget() const { return originalTarget; }
    void setTag(int value) { tag = value; }
    int getTag() const { return tag; }

protected:
    Action() = default;

    Node* target = nullptr;
    Node* originalTarget = nullptr;
    int tag = INVALID_TAG;
};

// An action with a known duration (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration; }
    void setDuration(float seconds) { duration = seconds; }

protected:
    FiniteTimeAction() = default;

    float duration = 0.0f;
};

} // namespace engine
