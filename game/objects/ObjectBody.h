#pragma once

#include "engine/core/Vec2.h"

namespace engine {
class PhysicsBody;
}

// Every game object's body reports all its contacts (contact-test bits all set) and collides with
// no other object (category 1 never meets collision mask 2): the gameplay decides what a touch
// means, the physics world never pushes objects apart.
constexpr int OBJECT_CATEGORY_BITMASK = 1;
constexpr int OBJECT_COLLISION_BITMASK = 2;
constexpr int OBJECT_CONTACT_TEST_BITMASK = -1;

// Gives a new body the objects' bitmasks, its kind and its offset from the centre of its node's
// content box, ready to attach. Null stays null.
engine::PhysicsBody* prepareObjectBody(engine::PhysicsBody* body, bool dynamic, const engine::Vec2& offset = {});
