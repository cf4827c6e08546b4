#include "game/gameplay/GamePlayScene.h"

#include "game/app/KvoGame.h"

namespace {

constexpr int REWARD_PLATFORM_ORBS = 20;

} // namespace

void GamePlayScene::awardCollectedOrbs(float) {}

void GamePlayScene::awardUnlockedOrbs(const engine::Vec2&)
{
    game->addOrbs(REWARD_PLATFORM_ORBS, false);
    bonusOrbs += REWARD_PLATFORM_ORBS;
}

void GamePlayScene::onEndGame(bool)
{
    runState = GAME_OVER;
}

void GamePlayScene::loadHighScores() {}
