#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target by an angle in degrees (positive clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;

    void startWithTarget(Node* node) override;
    void update(float t) override;

protected:
    RotateBy() = default;

    bool initRotation(float duration, float degrees);
    // The rotation at the start and at the end of the turn, from the target's rotation now.
    virtual void planTurn(float current);

    float angle = 0.0f;
    float startAngle = 0.0f;
    float endAngle = 0.0f;
};

// Turns the target the short way round to an angle; the rotation ends exactly at that angle.
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;

protected:
    RotateTo() = default;

    void planTurn(float current) override;
};

} // namespace engine
