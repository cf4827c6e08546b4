/*
 * Puts the objects' shared contact settings on a body and hands the same pointer back, so a caller
 * can create, prepare and attach in one expression.
 */
#include "game/objects/ObjectBody.h"

#include "engine/physics/PhysicsBody.h"

engine::PhysicsBody* prepareObjectBody(engine::PhysicsBody* body, bool dynamic, const engine::Vec2& offset)
{
    if (body == nullptr) return nullptr;
    body->setDynamic(dynamic);
    body->setCategoryBitmask(OBJECT_CATEGORY_BITMASK);
    body->setCollisionBitmask(OBJECT_COLLISION_BITMASK);
    body->setContactTestBitmask(OBJECT_CONTACT_TEST_BITMASK);
    body->setPositionOffset(offset);
    return body;
}
