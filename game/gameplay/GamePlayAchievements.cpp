/*
 * Packs the counters of the current run into a RunRecord and passes them on with a single time in
 * seconds.
 */
#include "game/gameplay/GamePlayScene.h"

#include "game/app/KvoGame.h"
#include "game/gameplay/RunAchievements.h"

void GamePlayScene::checkAchievements()
{
    checkAchievements(KvoGame::getCurrentTimeInSeconds());
}

void GamePlayScene::checkAchievements(std::int64_t nowSeconds)
{
    // Filled by position, so the order must match RunRecord's fields.
    const RunRecord run{score, wingUses, hornUses, magnetUses, jumpyBounces, breakingBounces, orbsCollected};
    awardRunAchievements(*game, run, nowSeconds);
}
