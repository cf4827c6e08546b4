#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action that happens at one moment and takes no time: it acts once, at its first step (or
// where a sequence reaches it), and is done.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;

    // Acts once; t plays no part.
    void update(float t) override;

protected:
    ActionInstant() = default;

    // What the action does to its target.
    virtual void perform() = 0;
};

} // namespace engine
