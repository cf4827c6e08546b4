#include "game/gameplay/GamePlayScene.h"

void GamePlayScene::updateGameLayerPosition(float) {}

void GamePlayScene::moveCloudsAndStars(float) {}
