#include "game/gameplay/GamePlayScene.h"

// Bodies pass through one another: no contact gets a collision response.
bool GamePlayScene::onContactBegin(engine::PhysicsContact&)
{
    return false;
}
