#include "game/gameplay/GamePlayScene.h"

void GamePlayScene::updatePowerUpClock(float dt)
{
    powerUpElapsed += dt;
}
