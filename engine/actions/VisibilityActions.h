#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the target visible.
class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;

protected:
    Show() = default;

    void perform() override;
};

// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;

protected:
    Hide() = default;

    void perform() override;
};

} // namespace engine
