#pragma once

#include "game/app/DailyReward.h"
#include "game/ui/KDialog.h"

#include <array>

namespace engine {
class Node;
}

// The seven-day ladder of the daily reward, opened when the home screen opens on a day that pays.
// The days already collected carry a tick, today's cell pulses, the days to come are faint.
// Tapping today's cell pays today's reward; closing the dialog before that pays it too, and the
// dialog closes half a second after paying. The orb icon and count above the frame lead to the
// get-orbs dialog. The home screen's help button stays hidden while the dialog is open. What is
// paid is the day the game owes (KvoGame::claimDailyBonus): a dialog that goes without paying, with
// its screen or with the program, leaves the day owed, and the next home screen offers it again.
class DailyBonus : public KDialog {
public:
    enum Tag {
        TAG_CLOSE = 0,
        TAG_TODAY = 1,
        TAG_INNER_BOX = 2,
        TAG_DAY_LABEL = 3,
        TAG_REWARD_LABEL = 4,
        TAG_ORB_ICON = 5,
        TAG_ORBS_LABEL = 6,
    };
    static constexpr int DAYS = DAILY_BONUS_DAYS;
    static constexpr const char* ORBS_LABEL_NAME = "orbs";
    // Seconds from the payment to the dialog closing.
    static constexpr float CLOSE_DELAY = 0.5f;

    // Null for a day outside 1 to 7.
    static DailyBonus* createDialog(engine::ColorLayer* layer, int day);

    using KDialog::init;
    bool init(engine::ColorLayer* layer, int dayOfStreak);

    void show() override;
    // Pays today's reward first when it is still owed, and then closes half a second later.
    void hide() override;
    void onEventClick(int tag) override;
    // Today's cell until it is paid, then the close button.
    engine::Node* getMainButton() const override;
    void onEventNotification(const std::string& name) override;
    void onEnter() override;
    // Shows the help button again, also when a newer dialog replaces this one.
    void onExit() override;

    int getDay() const { return day; }
    bool isClaimed() const { return claimed; }
    // The cell of a day, 1 to 7; null for any other day.
    engine::Node* getCell(int dayOfStreak) const;

protected:
    DailyBonus() = default;

private:
    static constexpr std::array<float, DAYS> COLUMN_POSITIONS = {0.22f, 0.5f, 0.78f, 0.22f, 0.5f, 0.78f, 0.5f};
    static constexpr std::array<float, DAYS> ROW_POSITIONS = {0.62f, 0.62f, 0.62f, 0.39f, 0.39f, 0.39f, 0.16f};

    void addCell(int index);
    void addCoins(engine::Node& innerBox, int index) const;
    // The white veil over the cell (returned) and the tick in its inner box.
    engine::Node* addCollectedMark(int index);
    // The cells are drawn smaller on the least tall screens.
    float cellScale() const;
    void addOrbCounter();
    // Pays the owed reward, marks today as collected and closes the dialog a moment later.
    void claim();
    void setHelpButtonVisible(bool shownAgain) const;

    int day = 1;
    bool claimed = false;
    std::array<engine::Node*, DAYS> cells = {};
};
