#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the target to a scale (per axis or both); it ends exactly there.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;

    void startWithTarget(Node* node) override;
    void update(float t) override;

protected:
    ScaleTo() = default;

    // `relative`: the given values multiply the scale at the start.
    bool initScale(float duration, float x, float y, bool relative);

    float givenX = 1.0f;
    float givenY = 1.0f;
    bool relative = false;

private:
    float startX = 1.0f;
    float startY = 1.0f;
    float endX = 1.0f;
    float endY = 1.0f;
};

// Multiplies the target's scale by factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;

protected:
    ScaleBy() = default;
};

} // namespace engine
