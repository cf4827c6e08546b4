#include "engine/scene/Scene.h"

#include "engine/platform/Director.h"

#include <new>

namespace engine {

Scene* Scene::create()
{
    auto* scene = new (std::nothrow) Scene();
    return autoreleaseIfInitialised(scene, scene && scene->init());
}

bool Scene::init()
{
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

} // namespace engine
