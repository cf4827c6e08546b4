#include "game/screens/ShopScene.h"

#include "game/gameplay/GamePlayScene.h"

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

#include <new>

namespace {

constexpr engine::Color4B SCREEN_COLOR{239, 233, 220, 255};

} // namespace

engine::Scene* ShopScene::createScene()
{
    engine::Scene* const scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    auto* const screen = new (std::nothrow) ShopScene();
    if (engine::autoreleaseIfInitialised(screen, screen && screen->init()) != nullptr) scene->addChild(screen);
    return scene;
}

bool ShopScene::init()
{
    return initWithColor(SCREEN_COLOR);
}

void ShopScene::onBackButtonPressed()
{
    engine::Director::getInstance().replaceScene(GamePlayScene::createScene(SHOW_HOME));
}
