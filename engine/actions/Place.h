#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/core/Vec2.h"

namespace engine {

// Puts the target at a position at once.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;

protected:
    Place() = default;

    void perform() override;

private:
    Vec2 position;
};

} // namespace engine
