#pragma once

#include "engine/actions/ActionInterval.h"

#include <vector>

namespace engine {

// The base of the actions made of a list of others (sequence, spawn): it holds one reference to
// each part.
class ActionGroup : public ActionInterval {
public:
    ~ActionGroup() override;
    ActionGroup* clone() const override = 0;

    const std::vector<FiniteTimeAction*>& getActions() const { return actions; }

protected:
    ActionGroup() = default;

    // Fails if any part is null.
    bool initWithActions(const std::vector<FiniteTimeAction*>& list);
    // Fresh copies of the parts, for clone().
    std::vector<FiniteTimeAction*> cloneActions() const;

    std::vector<FiniteTimeAction*> actions;
};

} // namespace engine
