#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Removes the target from its parent, by default with clean-up (its actions, this one included,
// and its schedules stop).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;

protected:
    RemoveSelf() = default;

    void perform() override;

private:
    bool withCleanup = true;
};

} // namespace engine
