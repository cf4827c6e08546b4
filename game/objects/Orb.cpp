#include "game/objects/Orb.h"

#include "game/objects/CollectEffect.h"
#include "game/objects/ObjectBody.h"

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsBody.h"

#include <new>

Orb* Orb::create(int level, int stage, int layer, int object, bool bigBody)
{
    auto* orb = new (std::nothrow) Orb(level, stage, layer, object);
    return engine::autoreleaseIfInitialised(orb, orb && orb->initOrb(bigBody));
}

Orb::Orb(int level, int stage, int layer, int objectIndex)
    : object(level, stage, layer, objectIndex)
{
}

Orb::~Orb() = default;

bool Orb::initOrb(bool bigBody)
{
    // Without its skeleton files the orb still counts; it only draws nothing.
    initWithFiles("spine/orb.skel", "spine/orb.atlas", 0.35f);
    setContentSize({SIZE, SIZE});
    setPhysicsBody(bigBody);
    // The map marks the orb's lower-left corner; the skeleton stands at its centre.
    setPosition(object.getPosition() + engine::Vec2{SIZE / 2.0f, SIZE / 2.0f});
    // The burst of a collected orb stays bright while the orb fades.
    setCascadeOpacityEnabled(false);
    // Neighbouring orbs start out of step.
    const float wait = engine::randomReal(0.0f, 1.0f) * 3.0f;
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(wait), engine::CallFunc::create([this] { setAnimation(0, "animation", true); })}));
    return true;
}

void Orb::setPhysicsBody(bool big)
{
    if (engine::PhysicsBody* const old = getPhysicsBody()) {
        old->removeFromWorld();
        Node::setPhysicsBody(nullptr);
    }
    const float radius = big ? BIG_BODY_RADIUS : getContentSize().width / 2.0f;
    const engine::Size& box = getContentSize();
    Node::setPhysicsBody(prepareObjectBody(engine::PhysicsBody::createCircle(radius), false, {-box.width / 2.0f, -box.height / 2.0f}));
}

void Orb::showDisappearParticleEffect()
{
    showCollectEffect(*this, "particles/obtain orb.plist", 0.9f);
}
