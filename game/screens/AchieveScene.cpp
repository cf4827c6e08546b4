#include "game/screens/AchieveScene.h"

#include "game/gameplay/GamePlayScene.h"

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

#include <new>

namespace {

constexpr engine::Color4B SCREEN_COLOR{239, 233, 220, 255};

} // namespace

engine::Scene* AchieveScene::createScene()
{
    engine::Scene* const scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    auto* const screen = new (std::nothrow) AchieveScene();
    if (engine::autoreleaseIfInitialised(screen, screen && screen->init()) != nullptr) scene->addChild(screen);
    return scene;
}

bool AchieveScene::init()
{
    return initWithColor(SCREEN_COLOR);
}

void AchieveScene::onBackButtonPressed()
{
    engine::Director::getInstance().replaceScene(GamePlayScene::createScene(SHOW_HOME));
}
