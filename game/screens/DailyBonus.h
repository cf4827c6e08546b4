#pragma once

#include "game/ui/KDialog.h"

// The seven-day ladder of the daily reward, opened when the home screen opens on a day that pays.
class DailyBonus : public KDialog {
public:
    static DailyBonus* createDialog(engine::ColorLayer* layer, int day);

protected:
    explicit DailyBonus(int dayOfStreak) : day(dayOfStreak) {}

private:
    const int day;
};
