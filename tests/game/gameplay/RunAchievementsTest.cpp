/*
 * Feeds awardRunAchievements with made-up runs and times, then reads back which achievements and
 * which day streak are in the store. A run's own figures come in as a RunRecord, while the totals
 * of kills and lost runs and the streak come from KUserDefault, so tests set them before the call.
 * The time is an argument too, which lets days pass without waiting. A FreshInstall gives an empty
 * store, and its restart shows what outlives a launch.
 */
#include "game/app/KUserDefault.h"
#include "game/app/KvoGame.h"
#include "game/app/StoredKeys.h"
#include "game/gameplay/RunAchievements.h"
#include "game/screens/AchieveScene.h"

#include "support/FreshInstall.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace {

// In seconds, like the times passed to awardRunAchievements.
constexpr std::int64_t DAY = 86400;
// Some afternoon well after 1970.
constexpr std::int64_t T0 = 1700000000;

// The achievements set in the store, of all the game has.
std::set<std::string> unlocked(const KvoGame& game)
{
    // Compared as a whole set, so an award too many fails a test just as a missing one does. An id
    // that is not in ACHIEVEMENT_IDS would go unseen.
    std::set<std::string> ids;
    for (const char* id : AchieveScene::ACHIEVEMENT_IDS) {
        if (game.isAchievementUnlocked(id)) ids.insert(id);
    }
    return ids;
}

int storedStreak()
{
    // The default of -1 tells a streak that was never stored from the 0 stored when a streak
    // breaks.
    return KUserDefault::getInstance()->getIntegerForKey(storedkey::GAME_PLAYED_CONSECUTIVE_DAYS, -1);
}

std::int64_t storedLastPlayed()
{
    return KUserDefault::getInstance()->getInteger64ForKey(storedkey::LAST_GAME_PLAYED_TIME, -1);
}

// The two counts are totals kept in the store over all runs, not part of the run. `awarded` is the
// complete set expected, and cases sit on both sides of a limit, such as 249 and 250.
struct RunCase {
    const char* what;
    RunRecord run;
    int enemiesKilled;
    int runsLost;
    std::set<std::string> awarded;
};

//                                   score wing horn magnet jumpy breaking orbs
const RunCase RUN_CASES[] = {
    {"an empty run", {}, 0, 0, {}},
    {"height just missed", {249, 0, 0, 0, 0, 0, 0}, 0, 0, {}},
    {"height 250", {250, 0, 0, 0, 0, 0, 0}, 0, 0, {"eagle"}},
    {"height 499", {499, 0, 0, 0, 0, 0, 0}, 0, 0, {"eagle"}},
    {"height 500", {500, 0, 0, 0, 0, 0, 0}, 0, 0, {"aviator"}},
    {"height 999", {999, 0, 0, 0, 0, 0, 0}, 0, 0, {"aviator"}},
    {"height 1000", {1000, 0, 0, 0, 0, 0, 0}, 0, 0, {"cosmonaut"}},
    {"a first run at 1200", {1200, 0, 0, 0, 0, 0, 0}, 0, 0, {"cosmonaut"}},
    {"24 enemies", {}, 24, 0, {}},
    {"25 enemies", {}, 25, 0, {"bruiser"}},
    {"99 enemies", {}, 99, 0, {"bruiser"}},
    {"100 enemies", {}, 100, 0, {"hitman"}},
    {"499 enemies", {}, 499, 0, {"hitman"}},
    {"500 enemies", {}, 500, 0, {"slayer"}},
    {"4 of each power-up", {0, 4, 4, 4, 0, 0, 0}, 0, 0, {}},
    {"5 wings", {0, 5, 0, 0, 0, 0, 0}, 0, 0, {"angel"}},
    {"5 horns", {0, 0, 5, 0, 0, 0, 0}, 0, 0, {"demon"}},
    {"5 magnets", {0, 0, 0, 5, 0, 0, 0}, 0, 0, {"black hole"}},
    {"19 jumpy, 49 breaking bounces, 49 orbs", {0, 0, 0, 0, 19, 49, 49}, 0, 0, {}},
    {"20 jumpy bounces", {0, 0, 0, 0, 20, 0, 0}, 0, 0, {"acrobat"}},
    {"50 breaking bounces", {0, 0, 0, 0, 0, 50, 0}, 0, 0, {"homewrecker"}},
    {"50 orbs", {0, 0, 0, 0, 0, 0, 50}, 0, 0, {"pathfinder"}},
    {"499 runs lost", {}, 0, 499, {}},
    {"500 runs lost", {}, 0, 500, {"butterfingers"}},
    {"everything at once",
     {5000, 9, 9, 9, 90, 90, 90},
     900,
     900,
     {"cosmonaut", "slayer", "angel", "demon", "black hole", "acrobat", "homewrecker", "pathfinder", "butterfingers"}},
};

} // namespace

TEST(RunAchievementsTest, EachConditionAwardsJustWhenItIsMetAndTheLaddersOnlyTheirHighestRung)
{
    for (const RunCase& c : RUN_CASES) {
        SCOPED_TRACE(c.what);
        // A new install for each case, since awards stay once given and would show up in the cases
        // after it.
        testsupport::FreshInstall install;
        KvoGame& game = install.game();
        // Has to come before the award call, which takes the totals from the store: with 500 kills
        // there it gives "slayer" alone, without "hitman" or "bruiser".
        KUserDefault::getInstance()->setIntegerForKey(storedkey::TOTAL_ENEMIES_KILLED, c.enemiesKilled);
        KUserDefault::getInstance()->setIntegerForKey(storedkey::TOTAL_GAME_OVER, c.runsLost);

        awardRunAchievements(game, c.run, T0);
        EXPECT_EQ(unlocked(game), c.awarded);
        // Stored at once: a new launch still has them.
        install.restart();
        EXPECT_EQ(unlocked(install.game()), c.awarded);
    }
}

TEST(RunAchievementsTest, AwardsStayAndALowerRungComesWithALaterLowerRun)
{
    testsupport::FreshInstall install;
    KvoGame& game = install.game();
    // The rung depends on the score of the run at hand, not on what is already held. So 1200 gives
    // only "cosmonaut", and the later 300, being from 250 to 499, still adds "eagle", while
    // "aviator" stays locked.
    awardRunAchievements(game, {1200, 5, 0, 0, 0, 0, 0}, T0);
    ASSERT_EQ(unlocked(game), (std::set<std::string>{"cosmonaut", "angel"}));

    // A plain run keeps everything; a run ending at 300 adds the lowest rung.
    awardRunAchievements(game, {}, T0 + 60);
    EXPECT_EQ(unlocked(game), (std::set<std::string>{"cosmonaut", "angel"}));
    awardRunAchievements(game, {300, 0, 0, 0, 0, 0, 0}, T0 + 120);
    EXPECT_EQ(unlocked(game), (std::set<std::string>{"cosmonaut", "angel", "eagle"}));
}

TEST(RunAchievementsTest, TheDayStreakCountsRunsADayApartAndBreaksAfterTwoDays)
{
    testsupport::FreshInstall install;
    KvoGame& game = install.game();
    struct Step {
        std::int64_t at;
        int streak;
        std::int64_t lastPlayed;
    };
    // The gap runs from the last counted run, not from midnight. Under one day nothing changes,
    // and the old time is kept, so that the run at T0 + DAY still counts. From one day to just
    // under two, the streak grows and the time moves on. At two days or more both become 0, and
    // the run after that is a first one, even a second later. The fourth step's gap is 2 * DAY -
    // 1, the fifth's exactly 2 * DAY.
    const Step steps[] = {
        {T0, 1, T0},                                          // the first counted run
        {T0 + DAY - 1, 1, T0},                                // 23:59:59 later: the same day
        {T0 + DAY, 2, T0 + DAY},                              // 24 hours later
        {T0 + DAY + 2 * DAY - 1, 3, T0 + 3 * DAY - 1},        // 47:59:59 later
        {T0 + 5 * DAY - 1, 0, 0},                             // 48 hours later: broken, not counted
        {T0 + 5 * DAY, 1, T0 + 5 * DAY},                      // the next run starts over
    };
    // All steps share one install, as each gap is measured from what the step before stored; their
    // order matters.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at - T0);
        awardRunAchievements(game, {}, step.at);
        EXPECT_EQ(storedStreak(), step.streak);
        EXPECT_EQ(storedLastPlayed(), step.lastPlayed);
    }
    // The longest streak here is 3, short of the five days needed.
    EXPECT_FALSE(game.isAchievementUnlocked("frequent flyer"));
}

TEST(RunAchievementsTest, FiveDaysInARowAcrossLaunchesAwardFrequentFlyerOnce)
{
    testsupport::FreshInstall install;
    for (int day = 1; day <= 6; ++day) {
        SCOPED_TRACE(day);
        // Restarting before each run means the streak can only grow from what was stored.
        install.restart();
        KvoGame& game = install.game();
        // Runs lie exactly one day apart, the smallest gap that counts. Day 5 is at T0 + 4 * DAY.
        awardRunAchievements(game, {}, T0 + (day - 1) * DAY);
        EXPECT_EQ(storedStreak(), day);
        EXPECT_EQ(game.isAchievementUnlocked("frequent flyer"), day >= 5);
        // On day 6 the streak goes on to 6 but the set still holds one id, so nothing else was
        // awarded on the way.
        EXPECT_EQ(unlocked(game).size(), day >= 5 ? 1u : 0u);
    }
}

TEST(RunAchievementsTest, AStoredStreakThatMakesNoSenseStartsOver)
{
    struct Stored {
        std::int64_t lastPlayed;
        int streak;
        int streakAfter;
    };
    // A negative streak counts as none; a time before 1970 breaks the streak like a long gap.
    for (const Stored& stored : {Stored{T0 - DAY, -7, 1}, Stored{-5, 4, 0}, Stored{INT64_MIN, 4, 0}}) {
        SCOPED_TRACE(stored.lastPlayed);
        testsupport::FreshInstall install;
        KvoGame& game = install.game();
        KUserDefault::getInstance()->setInteger64ForKey(storedkey::LAST_GAME_PLAYED_TIME, stored.lastPlayed);
        KUserDefault::getInstance()->setIntegerForKey(storedkey::GAME_PLAYED_CONSECUTIVE_DAYS, stored.streak);
        awardRunAchievements(game, {}, T0);
        EXPECT_EQ(storedStreak(), stored.streakAfter);
        EXPECT_FALSE(game.isAchievementUnlocked("frequent flyer"));
    }
}
