/*
 * Plays through the daily bonus dialog, a ladder of seven days on which earlier days are ticked,
 * today's cell can be collected and later days are faded. Collecting pays the day's orbs once,
 * marks the cell and closes the dialog half a second later. Leaving by the close button, the back
 * key or the orb count pays first if today is still uncollected. The tests open the dialog with
 * openDay() and recognise the state of a cell by its pictures, veils and opacity. The game and its
 * balance live on across the passes of a loop, so the expected orbs add up.
 */
#include "BonusDialogsFixture.h"

#include "game/app/KUserDefault.h"
#include "game/app/StoredKeys.h"
#include "game/screens/DailyBonus.h"
#include "game/screens/GetOrbs.h"

#include "engine/scene/NineSliceSprite.h"

using engine::Node;

namespace {

// Counting the starts of this sound tells whether a payment happened once or again.
constexpr const char* PURCHASE_SOUND = "Purchase_1.2.mp3";

class DailyBonusTest : public BonusDialogsTest {
protected:
    // The dialog as the home screen opens it: for the day the game owes.
    DailyBonus* openDay(int day)
    {
        KUserDefault::getInstance()->setIntegerForKey(storedkey::DAILY_BONUS_OWED_DAY, day);
        enterScreen();
        // Just one frame has run when this returns, so tests that measure places on the screen let
        // the pop-in finish first.
        return open<DailyBonus>(day);
    }

    // The ticks, the coins and the reward label are children of the inner box; the day label
    // belongs to the cell itself.
    static Node* innerBoxOf(const Node& cell) { return cell.getChildByTag(DailyBonus::TAG_INNER_BOX); }

    // The ticks of the collected days, cell by cell.
    static std::vector<int> collectedDays(const DailyBonus& dialog)
    {
        // The days come out in rising order, and a cell with two ticks would be listed twice, so
        // comparing with the expected list also catches duplicates.
        std::vector<int> days;
        for (int day = 1; day <= DailyBonus::DAYS; ++day) {
            const Node* const box = innerBoxOf(*dialog.getCell(day));
            for (const Node* child : box->getChildren()) {
                if (showsPicture(*child, "daily-bonus-tick.png")) days.push_back(day);
            }
        }
        return days;
    }

    // The white veils of the collected days, drawn over their cells.
    static std::vector<Node*> veils(const DailyBonus& dialog)
    {
        std::vector<Node*> found;
        for (Node* child : frameOf(dialog).getChildren()) {
            // Veils carry no tag or name here, so they are known by their looks: a white
            // nine-slice sprite at opacity 178 lying directly in the frame. A new tint or opacity
            // in the dialog has to be followed here, or no veil is found.
            if (dynamic_cast<const engine::NineSliceSprite*>(child) != nullptr && child->getOpacity() == 178 &&
                child->getColor() == engine::Color3B::white()) {
                found.push_back(child);
            }
        }
        return found;
    }

    static int coinPictures(const Node& cell)
    {
        // Counts pictures, not coins: a group picture counts as one. Day 7 shows three, and a
        // collected cell none, as its tick takes their place.
        int count = 0;
        for (const Node* child : innerBoxOf(cell)->getChildren()) {
            if (showsPicture(*child, "daily-bonus-coin.png") || showsPicture(*child, "daily-bonus-coin-grp.png")) ++count;
        }
        return count;
    }

    static std::string orbsShown(const DailyBonus& dialog)
    {
        return textOf(frameOf(dialog).getChildByName(DailyBonus::ORBS_LABEL_NAME));
    }
};

TEST_F(DailyBonusTest, TheLadderShowsCollectedDaysTodayAndTheDaysToCome)
{
    struct Case {
        int day;
        int todaysCoins;
        std::vector<int> collected;
    };
    // The first day, a middle one and the last: nothing collected yet, some days on both sides of
    // today, and nothing left to come.
    const Case cases[] = {{1, 1, {}}, {4, 1, {1, 2, 3}}, {7, 3, {1, 2, 3, 4, 5, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        DailyBonus* const dialog = openDay(c.day);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(collectedDays(*dialog), c.collected);
        EXPECT_EQ(veils(*dialog).size(), c.collected.size());

        Node* const today = dialog->getCell(c.day);
        EXPECT_EQ(today->getTag(), DailyBonus::TAG_TODAY);
        EXPECT_GT(today->getNumberOfRunningActions(), 0u) << "today's cell pulses";
        EXPECT_EQ(coinPictures(*today), c.todaysCoins);
        for (int day = 1; day <= DailyBonus::DAYS; ++day) {
            const Node* const cell = dialog->getCell(day);
            // Only days to come are faded, to about half. On day 4 those are 5, 6 and 7, while
            // days 1 to 3 keep full opacity and are lightened by their veils instead.
            EXPECT_EQ(cell->getDisplayedOpacity(), day > c.day ? 128 : 255) << day;
            EXPECT_EQ(textOf(cell->getChildByTag(DailyBonus::TAG_DAY_LABEL)), "day " + std::to_string(day));
            // DAY_BONUS counts from 0 and the days from 1, so day 4 reads DAY_BONUS[3], the 100
            // orbs that the test of the orb count collects.
            EXPECT_EQ(textOf(innerBoxOf(*cell)->getChildByTag(DailyBonus::TAG_REWARD_LABEL)),
                      "x " + std::to_string(DAY_BONUS[day - 1]));
            if (day != c.day) {
                EXPECT_EQ(cell->getNumberOfRunningActions(), 0u) << day;
            }
        }
        engine::Director::getInstance().reset();
    }
}

TEST_F(DailyBonusTest, TodaysCellSitsOnTheLadderAndTheOrbCountAboveTheFrame)
{
    DailyBonus* const dialog = openDay(1);
    ASSERT_NE(dialog, nullptr);
    // The orb's place is read in world space below, which is right only when the dialog has
    // finished growing.
    testsupport::runSeconds(0.3);
    const Node& frame = frameOf(*dialog);
    const float h = 0.815f * H;
    EXPECT_FLOAT_EQ(frame.getContentSize().height, h);
    EXPECT_FLOAT_EQ(dialog->getCell(1)->getPositionX(), 0.22f * 630.0f);
    EXPECT_FLOAT_EQ(dialog->getCell(1)->getPositionY(), 0.62f * h);
    EXPECT_FLOAT_EQ(dialog->getCell(7)->getPositionX(), 0.5f * 630.0f);
    EXPECT_FLOAT_EQ(dialog->getCell(7)->getContentSize().width, 324.0f);

    // The orb count stands midway between the frame's top edge and the top of the screen.
    const Node* const orb = frame.getChildByTag(DailyBonus::TAG_ORB_ICON);
    ASSERT_NE(orb, nullptr);
    // The frame is centred, so the gap above it is (H - h) / 2 and its middle lies (H - h) / 4
    // below the top. With h at 0.815 of the height this comes to about 0.954 of H.
    EXPECT_NEAR(orb->convertToWorldSpaceAR({}).y, H - (H - h) / 4.0f, 0.5f);
    EXPECT_EQ(orbsShown(*dialog), "0");
}

TEST_F(DailyBonusTest, TodaysCellPaysOnceMarksTheDayAndClosesHalfASecondLater)
{
    DailyBonus* const dialog = openDay(1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(soundsStarted("UI_Button_7.mp3"), 1);
    EXPECT_FALSE(help->isVisible()) << "the help button stays hidden while the dialog is open";

    tapOn(*dialog->getCell(1));
    EXPECT_TRUE(dialog->isClaimed());
    EXPECT_EQ(game.getOrbs(), 50);
    EXPECT_EQ(orbsShown(*dialog), "50");
    // Collecting changes the open dialog in place: the tick appears and the coins go while it
    // waits to close.
    EXPECT_EQ(collectedDays(*dialog), std::vector<int>{1});
    EXPECT_EQ(coinPictures(*dialog->getCell(1)), 0);
    EXPECT_EQ(soundsStarted(PURCHASE_SOUND), 1);

    // The new veil breathes with today's cell, covering it all the time.
    ASSERT_EQ(veils(*dialog).size(), 1u);
    const Node* const veil = veils(*dialog).front();
    EXPECT_EQ(veil->getPosition(), dialog->getCell(1)->getPosition());
    // The veil is a sibling of the cell, not its child, so it does not inherit the pulse. Its
    // scale is compared at three moments because a single match could be chance.
    for (int step = 0; step < 3; ++step) {
        testsupport::runSeconds(0.1);
        EXPECT_FLOAT_EQ(veil->getScale(), dialog->getCell(1)->getScale());
    }
    EXPECT_GT(dialog->getCell(1)->getNumberOfRunningActions(), 0u);

    // A second tap while it waits pays nothing more.
    tapOn(*dialog->getCell(1));
    EXPECT_EQ(game.getOrbs(), 50);
    EXPECT_EQ(soundsStarted(PURCHASE_SOUND), 1);

    testsupport::runSeconds(0.1);
    // With the three steps above, 0.4 seconds have been run since the payment, so the dialog must
    // still be there.
    EXPECT_EQ(openDialog(), dialog);
    EXPECT_TRUE(dialog->isVisible());
    // Half a second after the payment it starts to close.
    testsupport::runSeconds(0.1);
    // An assertion, since the next line uses the dialog, which must not be touched once it has
    // left the screen.
    ASSERT_EQ(openDialog(), dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(help->isVisible());
    testsupport::runSeconds(0.15);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(game.getOrbs(), 50);

    // The payment is stored.
    install.restart();
    // The balance is asked of install.game() after the restart, so the 50 orbs must have outlived
    // the run that paid them.
    EXPECT_EQ(install.game().getOrbs(), 50);
}

TEST_F(DailyBonusTest, ClosingBeforeCollectingPaysFirst)
{
    const std::vector<std::pair<const char*, std::function<void(DailyBonus&)>>> ways = {
        {"close button", [](DailyBonus& dialog) { tapOn(*frameOf(dialog).getChildByTag(DailyBonus::TAG_CLOSE)); }},
        {"back key", [](DailyBonus&) { testsupport::pressBack(); }},
    };
    // Both passes share one game, so the balance is 500 after the first way and 1000 after the
    // second.
    int paid = 0;
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        DailyBonus* const dialog = openDay(7);
        ASSERT_NE(dialog, nullptr);
        close(*dialog);
        paid += 500;
        EXPECT_EQ(game.getOrbs(), paid);
        EXPECT_EQ(collectedDays(*dialog), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
        EXPECT_EQ(coinPictures(*dialog->getCell(7)), 0);
        // The first press counts as collecting: it pays and leaves the dialog up with its new
        // tick, and the closing follows by itself.
        EXPECT_TRUE(dialog->isVisible());
        // Long enough for the half second of waiting and the shrinking after it.
        testsupport::runSeconds(0.7);
        EXPECT_EQ(openDialog(), nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(game.getOrbs(), paid);
        engine::Director::getInstance().reset();
    }
}

TEST_F(DailyBonusTest, TheBackKeyAfterCollectingClosesAtOnce)
{
    DailyBonus* const dialog = openDay(2);
    ASSERT_NE(dialog, nullptr);
    tapOn(*dialog->getCell(2));
    testsupport::pressBack();
    // The reward is already paid, so the back key does not wait for the half second to pass.
    EXPECT_FALSE(dialog->isVisible());
    testsupport::runSeconds(0.15);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(game.getOrbs(), 50);
}

TEST_F(DailyBonusTest, TheOrbCountLeadsToGetOrbsAndTodaysRewardIsPaidOnTheWay)
{
    for (const int tag : {DailyBonus::TAG_ORB_ICON, DailyBonus::TAG_ORBS_LABEL}) {
        SCOPED_TRACE(tag);
        DailyBonus* const dialog = openDay(4);
        ASSERT_NE(dialog, nullptr);
        testsupport::runSeconds(0.3);
        tapOn(*frameOf(*dialog).getChildByTag(tag));
        EXPECT_NE(openDialogAs<GetOrbs>(), nullptr);
        EXPECT_EQ(screen->getFadingLayer()->getChildrenCount(), 1u);
        // Day 4 pays 100 on each pass: the icon brings the balance to 100, the label then to 200.
        EXPECT_EQ(game.getOrbs(), tag == DailyBonus::TAG_ORB_ICON ? 100 : 200);
        EXPECT_TRUE(help->isVisible());
        // A full second outlasts the half-second wait that follows a payment. A delayed close left
        // over from the daily dialog would show as a lighter screen here, or as extra orbs in the
        // next check.
        EXPECT_TRUE(staysDimmedFor(1.0));
        EXPECT_EQ(game.getOrbs(), tag == DailyBonus::TAG_ORB_ICON ? 100 : 200);
        engine::Director::getInstance().reset();
    }
}

TEST_F(DailyBonusTest, TheOrbCountFollowsOrbsFromElsewhere)
{
    DailyBonus* const dialog = openDay(3);
    ASSERT_NE(dialog, nullptr);
    game.addOrbs(7, true);
    EXPECT_EQ(orbsShown(*dialog), "7");
    // The second argument decides whether the label hears of the change: with false it keeps
    // showing 7.
    game.addOrbs(5, false);
    EXPECT_EQ(orbsShown(*dialog), "7");
}

TEST_F(DailyBonusTest, OnlyTheDaysOfTheLadderMakeADialog)
{
    enterScreen();
    // 0 and 8 are the nearest values on either side of the ladder's days 1 to 7.
    for (const int day : {0, -1, 8, 1000}) {
        EXPECT_EQ(DailyBonus::createDialog(screen->getFadingLayer(), day), nullptr) << day;
    }
}

TEST_F(DailyBonusTest, TheLeastTallScreensDrawTheCellsSmaller)
{
    // The screen type is set before the dialog is built, as the cells get their scale from it.
    game.setScreenType(SCREEN_4_3);
    DailyBonus* const dialog = openDay(2);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(dialog->getCell(1)->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(dialog->getCell(7)->getScale(), 0.9f);
    // Today's cell pulses around its smaller size.
    const float today = dialog->getCell(2)->getScale();
    // The pulse may be at any point, so the scale is held to a range, 0.9 times 0.95 to 1.03, or
    // 0.855 to 0.927. A cell pulsing at full size would never drop below 0.95 and so fails.
    EXPECT_GT(today, 0.9f * 0.95f - 0.001f);
    EXPECT_LT(today, 0.9f * 1.03f + 0.001f);
}

} // namespace
