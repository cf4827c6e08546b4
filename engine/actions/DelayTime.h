/*
 * Declares an interval action that adds no state; the inherited duration is its only setting.
 */
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits; changes nothing.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;

    void update(float t) override;

protected:
    DelayTime() = default;
};

} // namespace engine
