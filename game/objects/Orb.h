#pragma once

#include "game/objects/StageObject.h"

#include "engine/skeleton/SkeletonNode.h"

// An orb of a stage map, the currency of a run: a small animated skeleton with a static round
// body that reports the bot's touch. While the orb magnet is active its body is made big, so the
// bot collects every orb within reach.
class Orb : public engine::SkeletonNode {
public:
    static constexpr float SIZE = 21.0f;
    static constexpr float BIG_BODY_RADIUS = 350.0f;

    static Orb* create(int level, int stage, int layer, int object, bool bigBody);
    ~Orb() override;

    using Node::setPhysicsBody;
    // Replaces the body by a circle centred on the orb: of radius BIG_BODY_RADIUS when `big`,
    // else half the orb's width.
    void setPhysicsBody(bool big);
    // Collected: no further contacts, a burst of particles, gone from its parent 1 s later.
    void showDisappearParticleEffect();

private:
    Orb(int level, int stage, int layer, int object);
    bool initOrb(bool bigBody);

    StageObject object;
};
