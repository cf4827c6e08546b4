#pragma once

#include <cmath>

namespace desktop {

// The bot's flight up and down under the play field's gravity: its centre's height and velocity
// now, in the physics world's units, the world's gravity and speed; t counts real seconds from now.
struct Arc {
    float y;
    float velocity;
    float gravity;
    float speed;

    float heightAt(float t) const
    {
        const float tau = t * speed;
        return y + velocity * tau - 0.5f * gravity * tau * tau;
    }
    float velocityAt(float t) const { return velocity - gravity * t * speed; }
    // When the centre comes down through `height`, or a negative time when it never gets there.
    float timeDownTo(float height) const
    {
        const float root = velocity * velocity + 2.0f * gravity * (y - height);
        if (root < 0.0f || gravity <= 0.0f || speed <= 0.0f) return -1.0f;
        return (velocity + std::sqrt(root)) / gravity / speed;
    }
    float apexHeight() const { return velocity > 0.0f && gravity > 0.0f ? y + velocity * velocity / (2.0f * gravity) : y; }
};

} // namespace desktop
