/*
 * Makes pickups from a small fixed table that gives each kind its skeleton files, size, duration
 * getter and particles. Creation, the size query and the collecting burst all go through findKind,
 * so a new kind needs an entry and a case there. The body is built after the skeleton loads, and a
 * failed load or unknown kind ends creation.
 */
#include "game/objects/PowerUp.h"

#include "game/app/KvoGame.h"
#include "game/objects/CollectEffect.h"
#include "game/objects/ObjectBody.h"

#include "engine/physics/PhysicsBody.h"

#include <new>
#include <string>

namespace {

struct Kind {
    const char* namePart;
    engine::Size size;
    // A pointer to the getter, not a value: the static table is built once, but the setting is
    // read anew for each pickup.
    float (KvoGame::*duration)() const;
    const char* collectParticles;
};

// Null for a value that is no kind of pickup.
const Kind* findKind(PowerUp::TYPE type)
{
    static const Kind wing{"wing", {102.0f, 62.0f}, &KvoGame::getPowerupWingDuration, "particles/obtain wing powerup.plist"};
    static const Kind horn{"horn", {69.0f, 63.0f}, &KvoGame::getPowerupHornDuration, "particles/obtain horn powerup.plist"};
    static const Kind magnet{"vacuum", {63.0f, 63.0f}, &KvoGame::getPowerupOrbDuration, "particles/obtain orb powerup.plist"};
    switch (type) {
    case PowerUp::WING:
        return &wing;
    case PowerUp::HORN:
        return &horn;
    case PowerUp::ORB_MAGNET:
        return &magnet;
    default:
        return nullptr;
    }
}

} // namespace

PowerUp* PowerUp::create(TYPE type)
{
    auto* pickup = new (std::nothrow) PowerUp(type);
    return engine::autoreleaseIfInitialised(pickup, pickup && pickup->initPowerUp());
}

PowerUp::PowerUp(TYPE kind)
    : type(kind)
{
}

PowerUp::~PowerUp() = default;

engine::Size PowerUp::getSizeOfType(TYPE kind)
{
    // Works without an instance, so a caller can learn the size before making a pickup.
    const Kind* const found = findKind(kind);
    return found ? found->size : engine::Size{};
}

bool PowerUp::initPowerUp()
{
    const Kind* const kind = findKind(type);
    if (kind == nullptr) return false;
    const std::string files = std::string("spine/powerup_") + kind->namePart;
    if (!initWithFiles(files + ".skel", files + ".atlas", 0.375f)) return false;
    // Kept from here on, so a later change of the setting does not reach a pickup already made.
    duration = (KvoGame::getInstance()->*kind->duration)();
    // The table's size replaces whatever the skeleton gave, so getSizeOfType and the node agree; a
    // wing is 102 by 62 and its body is offset by (-51, -31).
    setContentSize(kind->size);
    // A box of the pickup's size, centred on its origin (the skeleton's).
    setPhysicsBody(prepareObjectBody(engine::PhysicsBody::createBox(kind->size), false,
                                     {-kind->size.width / 2.0f, -kind->size.height / 2.0f}));
    return true;
}

void PowerUp::showDisappearParticleEffect()
{
    const Kind* const kind = findKind(type);
    showCollectEffect(*this, kind ? kind->collectParticles : "", 1.0f);
}
