#pragma once

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace engine {

// Calls a function. Inside a sequence the call happens at its exact place in time; the function
// may stop or remove the node it runs on, or replace the running scene.
class CallFunc : public ActionInstant {
public:
    // An empty function makes an action that does nothing.
    static CallFunc* create(std::function<void()> function);
    CallFunc* clone() const override;

protected:
    CallFunc() = default;

    void perform() override;

private:
    std::function<void()> function;
};

} // namespace engine
