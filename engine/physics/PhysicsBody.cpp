#include "engine/physics/PhysicsBody.h"

namespace engine {

void PhysicsBody::attachToNode(Node* owner)
{
    node = owner;
}

void PhysicsBody::onNodeEnter() {}
void PhysicsBody::onNodeExit() {}

} // namespace engine
