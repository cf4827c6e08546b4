#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class PercentageTarget;

// Runs the percentage of its target (a node that is a PercentageTarget, such as a progress bar)
// from one value to another. On any other node it only takes its time.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    ProgressFromTo* clone() const override;

    void startWithTarget(Node* node) override;
    void stop() override;
    void update(float t) override;

protected:
    ProgressFromTo() = default;

    bool initProgress(float duration, float fromPercent, float toPercent);

private:
    float from = 0.0f;
    float to = 0.0f;
    PercentageTarget* percentageTarget = nullptr;
};

} // namespace engine
