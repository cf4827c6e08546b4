/*
 * Takes a collected object out of play while a one-off particle burst covers its disappearance.
 */
#include "game/objects/CollectEffect.h"

#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsBody.h"

void showCollectEffect(engine::Node& object, const std::string& particleFile, float lingerSeconds)
{
    if (engine::PhysicsBody* const body = object.getPhysicsBody()) body->removeFromWorld();
    // The steps run one after another: with a linger of 0.5 the object goes 0.6 s after the start,
    // so the linger bounds the burst.
    object.runAction(engine::Sequence::create(
        {engine::FadeOut::create(0.1f), engine::DelayTime::create(lingerSeconds), engine::RemoveSelf::create()}));
    if (engine::ParticleSystem* const burst = engine::ParticleSystem::create(particleFile)) {
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(0.0f, 0.0f);
        object.addChild(burst);
    }
}
