#include "game/gameplay/GamePlayScene.h"

#include "game/app/KvoGame.h"

void GamePlayScene::preloadLevelsOnStart()
{
    runState = LOADING;
}

void GamePlayScene::onStartGame()
{
    if (runState != READY) return;
    runState = LAUNCHING;
}

void GamePlayScene::onStartPlay()
{
    if (runState != LAUNCHING) return;
    runState = PLAYING;
    physicsSpeed = game->getPhysicsSpeed();
}
