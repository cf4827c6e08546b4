#pragma once

#include "engine/actions/ActionGroup.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs actions one after the other. The time left over when one ends goes to the next within the
// same step, so the steps keep exact time on any frame rate, and steps of zero length (calls,
// show, hide, zero delays) all run, in order, within one frame.
class Sequence : public ActionGroup {
public:
    // Fails (null) if any action is null. An empty list completes at once.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;

    void startWithTarget(Node* node) override;
    void stop() override;
    void advance(double seconds) override;
    void update(float t) override;

protected:
    Sequence() = default;

    bool initParts(const std::vector<FiniteTimeAction*>& list);

private:
    std::size_t current = 0;
    bool currentStarted = false;
};

} // namespace engine
