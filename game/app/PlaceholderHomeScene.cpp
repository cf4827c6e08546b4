/*
 * Builds a scene with one opaque blue layer; if the layer cannot be made the scene comes back
 * empty, and null means there is no scene.
 */
#include "game/app/PlaceholderHomeScene.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"

namespace PlaceholderHomeScene {

engine::Scene* createScene()
{
    engine::Scene* const scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    if (engine::ColorLayer* const sky = engine::ColorLayer::create(engine::Color4B{92, 172, 230, 255})) {
        sky->setName("placeholder-home");
        scene->addChild(sky);
    }
    return scene;
}

} // namespace PlaceholderHomeScene
