#pragma once

namespace engine {

// A node that shows a percentage (0 to 100), such as a progress bar; ProgressFromTo drives it.
class PercentageTarget {
public:
    virtual ~PercentageTarget() = default;

    virtual void setPercentage(float percent) = 0;
    virtual float getPercentage() const = 0;

protected:
    PercentageTarget() = default;
    PercentageTarget(const PercentageTarget&) = default;
    PercentageTarget& operator=(const PercentageTarget&) = default;
};

} // namespace engine
