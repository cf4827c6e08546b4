#pragma once

#include <deque>

namespace engine {

// The movement of a scrolled offset along one axis, on the game clock: dragged by a finger, then
// coasting with the release speed, slowing down, and (with bounce) springing back when it was
// pulled or carried past a limit. Without bounce the offset never leaves its limits.
class ScrollMotion {
public:
    // Past a limit, a drag moves the offset at this fraction of the finger's speed.
    static constexpr float DRAG_RESISTANCE = 0.5f;
    // Seconds for the coasting speed to fall to 1/e.
    static constexpr float COAST_TIME_CONSTANT = 0.35f;
    // The same past a limit, where the speed dies quickly.
    static constexpr float OVERSHOOT_TIME_CONSTANT = 0.04f;
    // Seconds the spring back to a limit takes.
    static constexpr float RETURN_TIME = 0.25f;
    // Slower than this (points per second), coasting stops.
    static constexpr float STOP_SPEED = 5.0f;
    // The release speed is measured over the finger's moves within this many seconds.
    static constexpr double SPEED_WINDOW = 0.1;

    // The offset's range; `low` above `high` is taken as both at `high`. The offset is clamped in.
    void setLimits(float low, float high);
    float getLowLimit() const { return low; }
    float getHighLimit() const { return high; }
    void setBounceEnabled(bool enabled) { bounce = enabled; }
    bool isBounceEnabled() const { return bounce; }
    // How far past a limit a drag can pull the offset.
    void setMaxOvershoot(float distance) { maxOvershoot = distance > 0.0f ? distance : 0.0f; }

    float getOffset() const { return offset; }
    // Coasting, springing back or scrolling by itself.
    bool isMoving() const { return mode == Mode::COASTING || mode == Mode::RETURNING || mode == Mode::AUTO; }
    bool isDragging() const { return mode == Mode::DRAGGING; }

    // Stops every movement there.
    void jumpTo(float target);
    // Moves to the (clamped) target over `duration` seconds, easing out when `attenuated`.
    void scrollTo(float target, float duration, bool attenuated);

    // A finger took hold at game time `time`: the offset stops.
    void beginDrag(double time);
    void dragBy(float delta, double time);
    // The finger let go: the offset coasts on with the finger's recent speed.
    void endDrag(double time);

    void step(float dt);

private:
    enum class Mode { IDLE, DRAGGING, COASTING, RETURNING, AUTO };
    struct Sample {
        double time;
        float offset;
    };

    float clamped(float value) const;
    float overshoot() const;
    void startReturn();
    void startAnimation(float target, float duration, bool attenuated);
    void stepAnimation(float dt);
    void stepCoasting(float dt);

    float low = 0.0f;
    float high = 0.0f;
    bool bounce = true;
    float maxOvershoot = 200.0f;
    float offset = 0.0f;
    float velocity = 0.0f;
    Mode mode = Mode::IDLE;
    std::deque<Sample> samples;

    // The running animation of RETURNING and AUTO.
    float animationFrom = 0.0f;
    float animationTo = 0.0f;
    float animationDuration = 0.0f;
    float animationElapsed = 0.0f;
    bool animationEased = true;
};

} // namespace engine
