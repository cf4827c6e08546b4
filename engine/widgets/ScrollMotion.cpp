/*
 * Moves one offset through a small state machine. A drag records samples of the offset, letting go
 * turns them into a velocity, and each step then either lets that velocity decay or plays a timed
 * animation towards a target. A jump, scroll or drag replaces whatever mode was running, so the
 * last call wins.
 */
#include "engine/widgets/ScrollMotion.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScrollMotion::setLimits(float lowLimit, float highLimit)
{
    high = highLimit;
    // `std::clamp` needs low <= high, so a crossed pair collapses: 50 and 20 become 20 and 20.
    low = std::min(lowLimit, highLimit);
    // A drag may hold the offset past a limit; the release settles it against the new limits.
    if (mode != Mode::DRAGGING) {
        offset = clamped(offset);
    }
}

void ScrollMotion::jumpTo(float target)
{
    mode = Mode::IDLE;
    velocity = 0.0f;
    offset = clamped(target);
}

void ScrollMotion::scrollTo(float target, float duration, bool attenuated)
{
    // The negated test sends a NaN duration to the jump as well.
    if (!(duration > 0.0f)) {
        jumpTo(target);
        return;
    }
    startAnimation(clamped(target), duration, attenuated);
    mode = Mode::AUTO;
}

void ScrollMotion::beginDrag(double time)
{
    mode = Mode::DRAGGING;
    velocity = 0.0f;
    samples.clear();
    // The grab point is the first sample, so a single move already gives a distance to measure.
    samples.push_back({time, offset});
}

void ScrollMotion::dragBy(float delta, double time)
{
    if (mode != Mode::DRAGGING || !std::isfinite(delta)) {
        return;
    }
    if (bounce) {
        // Past a limit the finger's travel counts at the resistance: map the offset to where the
        // finger would be, move that, and map back, so a finger that returns brings it back too.
        const auto toFinger = [this](float x) {
            return x > high ? high + (x - high) / DRAG_RESISTANCE : x < low ? low + (x - low) / DRAG_RESISTANCE : x;
        };
        const auto fromFinger = [this](float f) {
            return f > high ? high + (f - high) * DRAG_RESISTANCE : f < low ? low + (f - low) * DRAG_RESISTANCE : f;
        };
        // With `high` at 100 and the offset at 110, the finger stands at 120; a delta of -30 takes
        // it to 90, which is inside and maps to 90 unchanged.
        offset = std::clamp(fromFinger(toFinger(offset) + delta), low - maxOvershoot, high + maxOvershoot);
    } else {
        offset = clamped(offset + delta);
    }
    samples.push_back({time, offset});
    // Two samples stay however old they are, since a speed needs a pair.
    while (samples.size() > 2 && samples.front().time < time - SPEED_WINDOW) {
        samples.pop_front();
    }
}

void ScrollMotion::endDrag(double time)
{
    if (mode != Mode::DRAGGING) {
        return;
    }
    velocity = 0.0f;
    // A finger that rested longer than the window before lifting releases with no speed.
    if (samples.size() >= 2 && time - samples.back().time <= SPEED_WINDOW) {
        const Sample& first = samples.front();
        const Sample& last = samples.back();
        // Moves that arrive within one frame share its time: measure over a frame at least.
        const double span = std::max(last.time - first.time, 1.0 / 60.0);
        velocity = static_cast<float>((last.offset - first.offset) / span);
    }
    samples.clear();
    mode = Mode::COASTING;
    // Released past a limit, the offset springs back at once and the measured speed is dropped.
    if (overshoot() != 0.0f) {
        startReturn();
    } else if (std::fabs(velocity) < STOP_SPEED) {
        mode = Mode::IDLE;
        velocity = 0.0f;
    }
}

void ScrollMotion::step(float dt)
{
    if (!(dt > 0.0f)) {
        return;
    }
    if (mode == Mode::COASTING) {
        stepCoasting(dt);
    } else if (mode == Mode::RETURNING || mode == Mode::AUTO) {
        stepAnimation(dt);
    }
}

void ScrollMotion::stepCoasting(float dt)
{
    offset += velocity * dt;
    const float past = overshoot();
    if (past == 0.0f) {
        // The factor depends on `dt`, so two steps of 0.01 s slow the offset as much as one of
        // 0.02 s.
        velocity *= std::exp(-dt / COAST_TIME_CONSTANT);
        if (std::fabs(velocity) < STOP_SPEED) {
            mode = Mode::IDLE;
            velocity = 0.0f;
        }
        return;
    }
    if (!bounce) {
        jumpTo(offset);
        return;
    }
    velocity *= std::exp(-dt / OVERSHOOT_TIME_CONSTANT);
    if (std::fabs(past) >= maxOvershoot) {
        offset = past > 0.0f ? high + maxOvershoot : low - maxOvershoot;
        // Zero speed makes the test below start the spring back in this same step.
        velocity = 0.0f;
    }
    // Once it stops heading outwards, it springs back.
    if (std::fabs(velocity) < STOP_SPEED || (velocity > 0.0f) != (past > 0.0f)) {
        startReturn();
    }
}

void ScrollMotion::stepAnimation(float dt)
{
    animationElapsed += dt;
    if (animationElapsed >= animationDuration) {
        // Assigning the target lands on it exactly, without rounding left over from the easing.
        offset = animationTo;
        mode = Mode::IDLE;
        return;
    }
    const float t = animationElapsed / animationDuration;
    // The cubic ease covers most of the way early: at t = 0.5 it gives 1 - 0.125 = 0.875.
    const float eased = animationEased ? 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t) : t;
    offset = animationFrom + (animationTo - animationFrom) * eased;
}

void ScrollMotion::startReturn()
{
    startAnimation(clamped(offset), RETURN_TIME, true);
    mode = Mode::RETURNING;
    velocity = 0.0f;
}

void ScrollMotion::startAnimation(float target, float duration, bool attenuated)
{
    animationFrom = offset;
    animationTo = target;
    animationDuration = duration;
    animationElapsed = 0.0f;
    animationEased = attenuated;
    velocity = 0.0f;
}

float ScrollMotion::clamped(float value) const
{
    return std::clamp(value, low, high);
}

float ScrollMotion::overshoot() const
{
    // The sign tells the side: positive above `high`, negative below `low`, and exactly 0 within,
    // which callers compare against.
    if (offset > high) {
        return offset - high;
    }
    if (offset < low) {
        return offset - low;
    }
    return 0.0f;
}

} // namespace engine
