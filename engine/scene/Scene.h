#pragma once

#include "engine/scene/Node.h"

#include <memory>

namespace engine {

class PhysicsWorld;

// The root of a scene graph run by the director. Its size is the visible size.
class Scene : public Node {
public:
    static Scene* create();
    // A scene that owns a physics world; the bodies of its nodes take part in it.
    static Scene* createWithPhysics();
    ~Scene() override;

    bool init() override;

    // Null for a scene made without physics.
    PhysicsWorld* getPhysicsWorld() const { return physicsWorld.get(); }

protected:
    Scene();

private:
    std::unique_ptr<PhysicsWorld> physicsWorld;
};

} // namespace engine
