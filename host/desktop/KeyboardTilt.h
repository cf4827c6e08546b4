#pragma once

namespace desktop {

// The accelerometer's x as the keyboard plays it: holding left or right tilts the device smoothly
// towards -1 or +1, letting go brings it smoothly back to level. Both held cancel out.
class KeyboardTilt {
public:
    void setLeftHeld(bool held) { leftHeld = held; }
    void setRightHeld(bool held) { rightHeld = held; }

    // Moves the tilt on by dt seconds and returns it.
    float update(float dt);
    float getTilt() const;

    // Seconds from level to full tilt.
    static constexpr float RAMP_SECONDS = 0.3f;

private:
    bool leftHeld = false;
    bool rightHeld = false;
    // Moves linearly between -1 and 1; the tilt follows it along an eased curve, so it starts and
    // settles gently.
    float level = 0.0f;
};

} // namespace desktop
