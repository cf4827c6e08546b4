#pragma once

#include "engine/actions/ActionGroup.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs actions together on the same target; done when the longest is.
class Spawn : public ActionGroup {
public:
    // Fails (null) if any action is null.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;

    void startWithTarget(Node* node) override;
    void stop() override;
    void advance(double seconds) override;
    void update(float t) override;

protected:
    Spawn() = default;

    bool initParts(const std::vector<FiniteTimeAction*>& list);

};

} // namespace engine
