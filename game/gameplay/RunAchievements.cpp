#include "game/gameplay/RunAchievements.h"

#include "game/app/KUserDefault.h"
#include "game/app/KvoGame.h"
#include "game/app/StoredKeys.h"

#include <climits>

namespace {

// A rung of a ladder: the least value that earns it.
struct Rung {
    int least;
    const char* id;
};

// Highest rung first.
constexpr Rung HEIGHT_LADDER[] = {{1000, "cosmonaut"}, {500, "aviator"}, {250, "eagle"}};
constexpr Rung ENEMY_LADDER[] = {{500, "slayer"}, {100, "hitman"}, {25, "bruiser"}};

constexpr int POWER_UPS_IN_ONE_RUN = 5;
constexpr int JUMPY_BOUNCES_IN_ONE_RUN = 20;
constexpr int BREAKING_BOUNCES_IN_ONE_RUN = 50;
constexpr int ORBS_IN_ONE_RUN = 50;
constexpr int RUNS_LOST = 500;
constexpr int DAYS_IN_A_ROW = 5;

constexpr std::int64_t ONE_DAY = 86400;
constexpr std::int64_t TWO_DAYS = 2 * ONE_DAY;

void awardHighestRung(KvoGame& game, const Rung (&ladder)[3], int value)
{
    for (const Rung& rung : ladder) {
        if (value >= rung.least) {
            game.setAchievementUnlocked(rung.id);
            return;
        }
    }
}

void awardAtLeast(KvoGame& game, int value, int least, const char* id)
{
    if (value >= least) game.setAchievementUnlocked(id);
}

// Counts the run towards the days played in a row; true when it makes the fifth day.
bool countPlayDay(KUserDefault& store, std::int64_t now)
{
    const std::int64_t last = store.getInteger64ForKey(storedkey::LAST_GAME_PLAYED_TIME, 0);
    int streak = store.getIntegerForKey(storedkey::GAME_PLAYED_CONSECUTIVE_DAYS, 0);
    if (streak < 0) streak = 0;
    const int nextStreak = streak < INT_MAX ? streak + 1 : streak;

    if (last == 0) {
        store.setInteger64ForKey(storedkey::LAST_GAME_PLAYED_TIME, now);
        store.setIntegerForKey(storedkey::GAME_PLAYED_CONSECUTIVE_DAYS, nextStreak);
        return false;
    }
    // A time before 1970 is no day the game was played on: the streak is broken.
    if (last > 0 && now - last < ONE_DAY) return false;
    if (last < 0 || now - last >= TWO_DAYS) {
        store.setInteger64ForKey(storedkey::LAST_GAME_PLAYED_TIME, 0);
        store.setIntegerForKey(storedkey::GAME_PLAYED_CONSECUTIVE_DAYS, 0);
        return false;
    }
    store.setInteger64ForKey(storedkey::LAST_GAME_PLAYED_TIME, now);
    store.setIntegerForKey(storedkey::GAME_PLAYED_CONSECUTIVE_DAYS, nextStreak);
    return nextStreak == DAYS_IN_A_ROW;
}

} // namespace

void awardRunAchievements(KvoGame& game, const RunRecord& run, std::int64_t nowSeconds)
{
    awardHighestRung(game, HEIGHT_LADDER, run.score);
    awardHighestRung(game, ENEMY_LADDER, game.getTotalEnemiesKilled());

    awardAtLeast(game, run.wingUses, POWER_UPS_IN_ONE_RUN, "angel");
    awardAtLeast(game, run.hornUses, POWER_UPS_IN_ONE_RUN, "demon");
    awardAtLeast(game, run.magnetUses, POWER_UPS_IN_ONE_RUN, "black hole");
    awardAtLeast(game, run.jumpyBounces, JUMPY_BOUNCES_IN_ONE_RUN, "acrobat");
    awardAtLeast(game, run.breakingBounces, BREAKING_BOUNCES_IN_ONE_RUN, "homewrecker");
    awardAtLeast(game, run.orbsCollected, ORBS_IN_ONE_RUN, "pathfinder");
    // The finished-run total is raised as the run is recorded, after this check.
    awardAtLeast(game, game.getTotalgameOver(), RUNS_LOST, "butterfingers");

    KUserDefault& store = *KUserDefault::getInstance();
    if (countPlayDay(store, nowSeconds)) game.setAchievementUnlocked("frequent flyer");
    store.flush();
}
