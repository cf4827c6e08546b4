/*
 * Builds scenes that take the director's visible size once, at init, and may own a physics world.
 */
#include "engine/scene/Scene.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Director.h"

#include <new>

namespace engine {

Scene* Scene::create()
{
    auto* scene = new (std::nothrow) Scene();
    return autoreleaseIfInitialised(scene, scene && scene->init());
}

Scene* Scene::createWithPhysics()
{
    auto* scene = new (std::nothrow) Scene();
    // The world receives the scene by reference, so init comes first; a failure of either leaves
    // physicsWorld null, which the next line tests.
    if (scene && scene->init()) scene->physicsWorld.reset(new (std::nothrow) PhysicsWorld(*scene));
    return autoreleaseIfInitialised(scene, scene && scene->physicsWorld);
}

Scene::Scene() = default;

// Out of line: the world's type is complete here.
Scene::~Scene() = default;

bool Scene::init()
{
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

} // namespace engine
