#pragma once

#include "engine/core/Size.h"
#include "engine/skeleton/SkeletonNode.h"

// A power-up pickup: an animated skeleton with a static box body, granting one of three powers
// for a duration read when it is made. The gameplay places it and starts its "animation".
class PowerUp : public engine::SkeletonNode {
public:
    // The kind of pickup; the gameplay uses NONE for no power-up active, no pickup is made of it.
    enum TYPE : int { NONE = 0, WING = 1, HORN = 2, ORB_MAGNET = 3 };

    // Null for NONE or another value outside the three kinds, or when the skeleton files are
    // missing or broken.
    static PowerUp* create(TYPE type);
    ~PowerUp() override;

    virtual TYPE getType() const { return type; }
    // Seconds the power lasts, as the game's settings held when the pickup was made.
    virtual float getDuration() const { return duration; }

    // The pickup's size (the content size) for a kind; zero for NONE and unknown values.
    static engine::Size getSizeOfType(TYPE type);

    // Taken: no further contacts, the burst of its kind, gone from its parent 1.1 s later.
    void showDisappearParticleEffect();

private:
    explicit PowerUp(TYPE type);
    bool initPowerUp();

    TYPE type;
    float duration = 0.0f;
};
