#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Runs an action a number of times in a row (0: not at all). Each run restarts the action from
// where the target is; time left over at the end of one run goes to the next.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    Repeat* clone() const override;

    void startWithTarget(Node* node) override;
    void stop() override;
    void advance(double seconds) override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return inner.get(); }

protected:
    Repeat() = default;

    // `endless`: runs until stopped, whatever `count` says.
    bool initRepeat(FiniteTimeAction* action, unsigned int count, bool endless);
    bool hasRunsLeft() const { return forever || finishedRuns < times; }

    RefPtr<FiniteTimeAction> inner;

private:
    unsigned int times = 0;
    unsigned int finishedRuns = 0;
    bool forever = false;
};

// Runs an action again and again until it is stopped: it is never done and its duration is
// infinite, so it has no fractions (update does nothing, easing it does nothing). It may end a
// sequence ("wait, then forever ..."). An action that takes no time runs once per step.
class RepeatForever : public Repeat {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    RepeatForever* clone() const override;

protected:
    RepeatForever() = default;
};

} // namespace engine
