/*
 * Most of these tests change the game's state, restart the installation and read the state through
 * install.game() again, which shows what was really stored. Others put values straight into the
 * store to see how the game reads them. The daily bonus takes the clock as an argument, so days
 * pass by adding seconds: checkDailyBonus offers a day of the streak, or 0 for none, and
 * claimDailyBonus pays the day on offer.
 */
#include "game/app/KvoGame.h"

#include "game/app/KUserDefault.h"
#include "game/app/StoredKeys.h"

#include "support/FreshInstall.h"
#include "NotificationRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using Names = std::vector<std::string>;

class KvoGameTest : public testing::Test {
protected:
    testsupport::FreshInstall install;
    KvoGame& game = install.game();
    KUserDefault& store = *KUserDefault::getInstance();
};

// In seconds, and 64 bits wide like the times it is added to.
constexpr std::int64_t HOUR = 3600;

} // namespace

TEST_F(KvoGameTest, AFreshInstallStartsFromTheDefaults)
{
    EXPECT_EQ(game.getOrbs(), 0);
    EXPECT_EQ(game.getSoundVolume(), 0.5f);
    EXPECT_EQ(game.getMusicVolume(), 0.5f);
    EXPECT_EQ(game.getLocalLanguage(), "en");
    EXPECT_EQ(game.getEquipedItemName(), "");
    EXPECT_EQ(game.getUserName(), "You");
    EXPECT_EQ(game.getUserFBId(), "");
    EXPECT_EQ(game.getTotalEnemiesKilled(), 0);
    EXPECT_EQ(game.getTotalgameOver(), 0);
    EXPECT_FALSE(game.isFbShared());
    EXPECT_FALSE(game.isTweeted());
    EXPECT_FALSE(game.isTiltInstructionsSeen());
    EXPECT_FALSE(game.isAchievementUnlocked("black hole"));
    EXPECT_FALSE(game.isItemUnlocked("chefhat"));
    EXPECT_EQ(game.getHighScore(), 0);
    EXPECT_TRUE(game.getShowUFO());

    EXPECT_EQ(game.getTiltVelocityX(), 25.0f);
    EXPECT_EQ(game.getTiltVelocityYBoost(), 0.0f);
    EXPECT_EQ(game.getPhysicsSpeed(), 4.2f);
    EXPECT_EQ(game.getGravity(), -98.0f);
    EXPECT_EQ(game.getDeadZoneControlMargin(), 0.01f);
    EXPECT_EQ(game.getParallaxLayerSpeed(), 0.5f);
    EXPECT_EQ(game.getOrbVelocityBoost(), 0.0f);
    EXPECT_EQ(game.getPowerupOrbDuration(), 15.0f);
    EXPECT_EQ(game.getPowerupHornDuration(), 15.0f);
    EXPECT_EQ(game.getPowerupWingDuration(), 3.75f);
}

TEST_F(KvoGameTest, OrbsAreStoredAtOnceAndAnnouncedOnRequest)
{
    NotificationRecorder recorder;
    game.addOrbs(30, true);
    // The second argument asks for the notification, so this change is silent. No flush follows:
    // addOrbs has to save by itself for 30 - 12 = 18 to outlast the restart.
    game.addOrbs(-12, false);
    EXPECT_EQ(game.getOrbs(), 18);
    EXPECT_EQ(recorder.names, (Names{"ORBS_CHANGED_NOTIFICATION"}));
    install.restart();
    EXPECT_EQ(install.game().getOrbs(), 18);
}

TEST_F(KvoGameTest, OrbBalanceStopsAtTheLimitsOfThirtyTwoBits)
{
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    game.addOrbs(most, false);
    game.addOrbs(50, false);
    EXPECT_EQ(game.getOrbs(), most);
    // The largest and the smallest int add up to -1. Adding the smallest again would pass the
    // lower limit, so the balance stops there, and the further -1 changes nothing. A balance below
    // zero is allowed.
    game.addOrbs(least, false);
    game.addOrbs(least, false);
    game.addOrbs(-1, false);
    EXPECT_EQ(game.getOrbs(), least);
    install.restart();
    EXPECT_EQ(install.game().getOrbs(), least);
}

TEST_F(KvoGameTest, NotificationsAreSynchronousAndNest)
{
    Names order;
    NotificationRecorder recorder([&](const std::string& name) {
        order.push_back("begin " + name);
        // Sends a second event while the first is still being handled. It must run to its end
        // inside the first; a queue would put its begin after the end of the first.
        if (name == "PAUSE_PLAY_NOTIFICATION") game.triggerEvent("RESUME_PLAY_NOTIFICATION");
        order.push_back("end " + name);
    });
    game.triggerEvent("PAUSE_PLAY_NOTIFICATION");
    EXPECT_EQ(order, (Names{"begin PAUSE_PLAY_NOTIFICATION", "begin RESUME_PLAY_NOTIFICATION",
                            "end RESUME_PLAY_NOTIFICATION", "end PAUSE_PLAY_NOTIFICATION"}));
}

TEST_F(KvoGameTest, CountersAndFlagsPersist)
{
    game.incrTotalEnemiesKilled();
    game.incrTotalEnemiesKilled();
    game.incrTotalGameOver();
    game.setTiltInstructionsSeen();
    game.setUserInfo("1234", "Ada");
    game.setEquipedItemName("halo");
    game.setItemUnlocked("halo");
    install.restart();
    KvoGame& again = install.game();
    EXPECT_EQ(again.getTotalEnemiesKilled(), 2);
    EXPECT_EQ(again.getTotalgameOver(), 1);
    EXPECT_TRUE(again.isTiltInstructionsSeen());
    EXPECT_EQ(again.getUserFBId(), "1234");
    EXPECT_EQ(again.getUserName(), "Ada");
    EXPECT_EQ(again.getEquipedItemName(), "halo");
    EXPECT_TRUE(again.isItemUnlocked("halo"));
    // Game overs, the tilt flag and the user info are stored without an event. The mock still has
    // the calls made before the restart.
    EXPECT_EQ(install.host().calls, (Names{"trackEvent Enemy Killed", "trackEvent Enemy Killed",
                                           "trackEvent Item Equipped", "trackEvent Item Unlocked"}));
}

TEST_F(KvoGameTest, UnequippingTracksNothing)
{
    // An empty name means that nothing is worn, so no item is reported to the host.
    game.setEquipedItemName("");
    EXPECT_TRUE(install.host().calls.empty());
}

TEST_F(KvoGameTest, AchievementIdsIgnoreTheirSpaces)
{
    // Spaces are taken out before the key is built, so both spellings lead to
    // achievement-blackhole.
    game.setAchievementUnlocked("black hole");
    EXPECT_TRUE(game.isAchievementUnlocked("blackhole"));
    EXPECT_TRUE(store.getBoolForKey("achievement-blackhole", false));
    EXPECT_FALSE(game.isAchievementUnlocked("frequent flyer"));
}

TEST_F(KvoGameTest, DailyBonusCountsTheDaysOfTheStreak)
{
    // The day offered at a check, paid at once as the player's tap on it would.
    const auto check = [this](std::int64_t now) {
        const int day = game.checkDailyBonus(now);
        // Called even when the check gave 0; with nothing on offer it pays nothing, as the total
        // at the end confirms.
        game.claimDailyBonus();
        return day;
    };
    std::int64_t now = 1700000000;
    EXPECT_EQ(check(now), 1);
    // Less than a day after the first, so nothing is offered, and the check does not move the
    // start of the day.
    EXPECT_EQ(check(now + 23 * HOUR), 0);
    now += 25 * HOUR;
    EXPECT_EQ(check(now), 2);
    for (int day = 3; day <= 7; ++day) {
        // Exactly 24 hours is enough for the next day. After the seventh the count begins again at
        // 1.
        now += 24 * HOUR;
        EXPECT_EQ(check(now), day);
    }
    now += 24 * HOUR;
    EXPECT_EQ(check(now), 1);
    // After 49 hours the check offers nothing. One second later the streak starts over at day 1,
    // and the time of that check is the one stored.
    now += 49 * HOUR;
    EXPECT_EQ(check(now), 0);
    EXPECT_EQ(check(now + 1), 1);
    EXPECT_EQ(store.getInteger64ForKey(storedkey::DAILY_BONUS_LAST_PLAYED_TIME, 0), now + 1);
    // Nine claims were paid: days 1 to 7, then day 1 twice more, 1050 orbs in all. The terms do
    // not follow the order of payment, since the eighth claim was a day 1, worth 50.
    EXPECT_EQ(game.getOrbs(), 50 + 50 + 50 + 50 + 100 + 100 + 100 + 500 + 50);
}

TEST_F(KvoGameTest, ADayOfferedIsOwedUntilItsClaimPaysItOnce)
{
    const std::int64_t now = 1700000000;
    ASSERT_EQ(game.checkDailyBonus(now), 1);
    // The program ends with the dialog open: the next start offers the same day again.
    install.restart();
    EXPECT_EQ(install.game().checkDailyBonus(now + HOUR), 1);
    // Asking again neither uses up the open day nor moves on to the next one.
    EXPECT_EQ(install.game().checkDailyBonus(now + 2 * HOUR), 1);
    EXPECT_EQ(install.game().claimDailyBonus(), 50);
    // The first claim settled the debt, and the restart below shows that this was stored along
    // with the orbs.
    EXPECT_EQ(install.game().claimDailyBonus(), 0);
    EXPECT_EQ(install.game().checkDailyBonus(now + 3 * HOUR), 0);
    install.restart();
    EXPECT_EQ(install.game().getOrbs(), 50);
    EXPECT_EQ(install.game().claimDailyBonus(), 0);
    EXPECT_EQ(install.game().checkDailyBonus(now + 4 * HOUR), 0);
    // The next day is offered a day after the first one began, not after its payment.
    EXPECT_EQ(install.game().checkDailyBonus(now + 24 * HOUR), 2);
}

TEST_F(KvoGameTest, AClockThatWentBackStartsTheDayAgainWithoutPaying)
{
    const std::int64_t future = 1900000000;
    ASSERT_EQ(game.checkDailyBonus(future), 1);
    game.claimDailyBonus();
    const std::int64_t now = future - 400 * 24 * HOUR;
    // The stored time lies ahead of now, so the day's start is moved back to now. If it stayed,
    // the next day would not come until the clock had caught up 400 days.
    EXPECT_EQ(game.checkDailyBonus(now), 0);
    EXPECT_EQ(game.checkDailyBonus(now + 23 * HOUR), 0);
    // The streak goes on from the day the clock was set back.
    EXPECT_EQ(game.checkDailyBonus(now + 25 * HOUR), 2);
    EXPECT_EQ(game.claimDailyBonus(), 50);
}

TEST_F(KvoGameTest, DailyBonusKeepsWorkingAfter2038)
{
    // This is 4294967296, beyond the signed 32-bit limit that times reach in January 2038. Cut to
    // 32 bits it would become 0, so any narrow step on the way to the store would show.
    const std::int64_t after2038 = std::int64_t{1} << 32;
    EXPECT_EQ(game.checkDailyBonus(after2038), 1);
    game.claimDailyBonus();
    EXPECT_EQ(game.checkDailyBonus(after2038 + 25 * HOUR), 2);
    EXPECT_EQ(store.getInteger64ForKey(storedkey::DAILY_BONUS_LAST_PLAYED_TIME, 0), after2038 + 25 * HOUR);
}

TEST_F(KvoGameTest, DailyBonusTreatsAStoredStreakOutOfRangeAsNone)
{
    // Counting on from here would give -39; the check starts at day 1 instead.
    store.setIntegerForKey(storedkey::DAILY_BONUS_CONSECUTIVE_DAYS, -40);
    EXPECT_EQ(game.checkDailyBonus(1700000000), 1);
}

TEST_F(KvoGameTest, StoredVolumesOutOfRangeReadAsSafeValues)
{
    // Converts to a float that is not a number. Comparisons with it are false, so limiting alone
    // could let it through, and the default 0.5 is used. The 7 is a real number and is brought
    // down to 1.
    store.setStringForKey(storedkey::SOUND_VOLUME, "nan");
    store.setFloatForKey(storedkey::MUSIC_VOLUME, 7.0f);
    store.flush();
    install.restart();
    EXPECT_EQ(install.game().getSoundVolume(), 0.5f);
    EXPECT_EQ(install.game().getMusicVolume(), 1.0f);
}

TEST_F(KvoGameTest, StoredCountersStopAtTheMostAStoreHolds)
{
    constexpr int MOST = std::numeric_limits<int>::max();
    // Stored while the game is already running, so it must take the counts from the store when it
    // adds to them.
    KUserDefault::getInstance()->setIntegerForKey(storedkey::TOTAL_ENEMIES_KILLED, MOST);
    KUserDefault::getInstance()->setIntegerForKey(storedkey::TOTAL_GAME_OVER, MOST);
    // One more would overflow a signed int, which C++ leaves undefined, so the count stays where
    // it is.
    game.incrTotalEnemiesKilled();
    game.incrTotalGameOver();
    EXPECT_EQ(game.getTotalEnemiesKilled(), MOST);
    EXPECT_EQ(game.getTotalgameOver(), MOST);
}
