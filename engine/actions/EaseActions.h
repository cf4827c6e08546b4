#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/EasingCurves.h"
#include "engine/core/RefPtr.h"

#include <new>

namespace engine {

// Runs an action with its progress reshaped by a curve, over the same time. The eased progress
// is exactly 0 at the start and exactly 1 at the end, so the action ends where it would without
// easing.
class ActionEase : public ActionInterval {
public:
    ActionEase* clone() const override = 0;

    void startWithTarget(Node* node) override;
    void stop() override;
    void update(float t) override;

    ActionInterval* getInnerAction() const { return inner.get(); }

protected:
    ActionEase() = default;

    // Fails for a null action.
    bool initWithAction(ActionInterval* action);
    virtual float ease(float t) const = 0;

private:
    RefPtr<ActionInterval> inner;
};

// An easing by a fixed curve.
template <float (*Curve)(float)>
class EaseCurve final : public ActionEase {
public:
    static EaseCurve* create(ActionInterval* action)
    {
        auto* eased = new (std::nothrow) EaseCurve();
        return autoreleaseIfInitialised(eased, eased && eased->initWithAction(action));
    }
    EaseCurve* clone() const override { return withTag(create(getInnerAction()->clone())); }

protected:
    float ease(float t) const override { return Curve(t); }

private:
    EaseCurve() = default;
};

// An easing by a curve with a rate (a power).
template <float (*Curve)(float, float)>
class EaseRateCurve final : public ActionEase {
public:
    static EaseRateCurve* create(ActionInterval* action, float rate)
    {
        auto* eased = new (std::nothrow) EaseRateCurve();
        if (eased) eased->rate = rate;
        return autoreleaseIfInitialised(eased, eased && eased->initWithAction(action));
    }
    EaseRateCurve* clone() const override { return withTag(create(getInnerAction()->clone(), rate)); }

    float getRate() const { return rate; }

protected:
    float ease(float t) const override { return Curve(t, rate); }

private:
    EaseRateCurve() = default;

    float rate = 1.0f;
};

using EaseSineIn = EaseCurve<easing::sineIn>;
using EaseSineOut = EaseCurve<easing::sineOut>;
using EaseSineInOut = EaseCurve<easing::sineInOut>;
using EaseBackIn = EaseCurve<easing::backIn>;
using EaseBackOut = EaseCurve<easing::backOut>;
using EaseBackInOut = EaseCurve<easing::backInOut>;
using EaseBounceIn = EaseCurve<easing::bounceIn>;
using EaseBounceOut = EaseCurve<easing::bounceOut>;
using EaseBounceInOut = EaseCurve<easing::bounceInOut>;
using EaseIn = EaseRateCurve<easing::powerIn>;
using EaseOut = EaseRateCurve<easing::powerOut>;
using EaseInOut = EaseRateCurve<easing::powerInOut>;

} // namespace engine
