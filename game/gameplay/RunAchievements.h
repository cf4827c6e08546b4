#pragma once

#include <cstdint>

class KvoGame;

// What a finished run counts towards the achievements.
struct RunRecord {
    int score = 0;
    int wingUses = 0;
    int hornUses = 0;
    int magnetUses = 0;
    int jumpyBounces = 0;
    int breakingBounces = 0;
    int orbsCollected = 0;
};

// Awards what the run and the lifetime totals have earned and counts the run towards the play-day
// streak; `nowSeconds` is the time of the run's end, in whole seconds since 1970. The height and
// the enemy ladders award only their highest rung reached. Awarding is silent and happens once
// per achievement, however often it is earned again.
//
// The streak of days played in a row: a run a day or more (but less than two days) after the last
// counted one adds a day, and the fifth day in a row earns "frequent flyer"; runs within a day of
// the last counted one add nothing; a gap of two days or more breaks the streak, and the run that
// finds the gap does not count.
void awardRunAchievements(KvoGame& game, const RunRecord& run, std::int64_t nowSeconds);
