#pragma once

// The daily-bonus streak: seven days, then it starts over at day 1.
inline constexpr int DAILY_BONUS_DAYS = 7;

// The orbs paid on day 1 to 7 of the daily-bonus streak.
inline constexpr int DAY_BONUS[DAILY_BONUS_DAYS] = {50, 50, 50, 100, 100, 100, 500};
