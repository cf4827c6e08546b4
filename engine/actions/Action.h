#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

// A timed change applied to a target node by the action manager, frame by frame.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh copy, owned by the release pool, that can run on another node. The tag is copied.
    virtual Action* clone() const = 0;

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* node);
    // Called when the action finishes or is removed; the target is cleared. An action removed
    // while it steps (a call step that stops its own node) sees its target cleared and ends that
    // step at once.
    virtual void stop();
    // Advances by dt seconds of frame time.
    virtual void step(float dt) = 0;
    // Applies the state at the fraction t (0 start, 1 end) of the action. Easings may pass values
    // a little outside [0, 1].
    virtual void update(float t) = 0;

    Node* getTarget() const { return target; }
    // The node the action was last started on; unlike the target it stays set after stop.
    Node* getOriginalTarget() const { return originalTarget; }
    void setTag(int value) { tag = value; }
    int getTag() const { return tag; }

protected:
    Action() = default;

    // For clone(): gives the copy this action's tag.
    template <typename T>
    T* withTag(T* copy) const
    {
        if (copy) copy->setTag(tag);
        return copy;
    }

    Node* target = nullptr;
    Node* originalTarget = nullptr;
    int tag = INVALID_TAG;
};

// Steps that land this close to the end of an action count as reaching it: fixed frames of 1/60 s
// in single precision add up to a hair under or over round durations. The difference is carried
// on, so nothing drifts.
constexpr double ACTION_TIME_TOLERANCE = 1e-5;

// An action with a known duration (0 for instant actions). Its clock runs in double precision, and
// the time given beyond its end is kept (the overshoot) so that whatever follows it in a sequence
// or a repeat starts exactly where it ended, not at the next frame.
class FiniteTimeAction : public Action {
public:
    FiniteTimeAction* clone() const override = 0;

    float getDuration() const { return duration; }
    void setDuration(float seconds) { duration = seconds; }

    bool isDone() const override { return done; }
    void startWithTarget(Node* node) override;
    // The first step after the start is the start itself (time 0); every later step adds dt.
    void step(float dt) override;
    // Moves the action's clock on by `seconds` and applies the state there; sequences, repeats
    // and spawns drive their parts through this. The default suits every action that is a plain
    // function of its progress: it completes once the clock reaches the duration and then
    // applies update(1) exactly.
    virtual void advance(double seconds);
    // Time since the start, in seconds.
    double getElapsed() const { return elapsed; }
    // Once done: how far the clock went past the end (a hair below zero when the end was reached
    // within the tolerance).
    double getOvershoot() const { return overshoot; }

protected:
    FiniteTimeAction() = default;

    // Marks the action done with the given overshoot.
    void finish(double over);

    float duration = 0.0f;
    double elapsed = 0.0;

private:
    double overshoot = 0.0;
    bool done = false;
    bool firstStep = true;
};

} // namespace engine
