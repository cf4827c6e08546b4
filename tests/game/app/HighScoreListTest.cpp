/*
 * Scores reach the list in two ways here: through addScoreToScoreList, or as text placed straight
 * in the store and read when the game starts again. What came of them is judged by the list, the
 * best score and the calls recorded by the mock host. After a restart the tests ask install for
 * the game again and take no earlier reference along.
 */
#include "game/app/KvoGame.h"

#include "game/app/KUserDefault.h"
#include "game/app/StoredKeys.h"

#include "support/FreshInstall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Scores = std::vector<int>;
using Calls = std::vector<std::string>;

class HighScoreListTest : public testing::Test {
protected:
    // Flushing comes before the restart because a restart drops whatever was set but not yet
    // written.
    void storeList(const std::string& text)
    {
        KUserDefault::getInstance()->setStringForKey(storedkey::HIGH_SCORE_LIST, text);
        KUserDefault::getInstance()->flush();
        install.restart();
    }

    testsupport::FreshInstall install;
    // Bound to install, so it must stay declared below it: members are initialised in the order of
    // their declaration.
    testsupport::MockHostServices& host = install.host();
};

} // namespace

TEST_F(HighScoreListTest, AnEmptyListTakesAnyPositiveScoreAsTheNewBest)
{
    KvoGame& game = install.game();
    game.addScoreToScoreList(0);
    game.addScoreToScoreList(-4);
    EXPECT_TRUE(game.getHighScoreList().empty());
    EXPECT_TRUE(host.calls.empty());
    game.addScoreToScoreList(1);
    EXPECT_EQ(game.getHighScoreList(), (Scores{1}));
    EXPECT_EQ(game.getHighScore(), 1);
    EXPECT_EQ(host.calls, (Calls{"updateScore 1"}));
}

TEST_F(HighScoreListTest, AFullListTakesOnlyAScoreAboveItsLowest)
{
    KvoGame& game = install.game();
    for (int score = 1000; score >= 100; score -= 100) game.addScoreToScoreList(score);
    // Drops the report of the opening 1000, so that the last check sees what the three later
    // scores cause.
    host.calls.clear();
    game.addScoreToScoreList(100);
    EXPECT_EQ(game.getHighScoreList(), (Scores{1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}));
    game.addScoreToScoreList(101);
    EXPECT_EQ(game.getHighScoreList(), (Scores{1000, 900, 800, 700, 600, 500, 400, 300, 200, 101}));
    // The new best goes in at the front and pushes 101 off the end, keeping ten entries. The
    // earlier 101 entered the list but was not the best, so the host hears of 1001 alone.
    game.addScoreToScoreList(1001);
    EXPECT_EQ(game.getHighScoreList(), (Scores{1001, 1000, 900, 800, 700, 600, 500, 400, 300, 200}));
    EXPECT_EQ(host.calls, (Calls{"updateScore 1001"}));
}

TEST_F(HighScoreListTest, ATieWithTheBestIsKeptAndReportedAgain)
{
    KvoGame& game = install.game();
    game.addScoreToScoreList(500);
    game.addScoreToScoreList(300);
    game.addScoreToScoreList(500);
    EXPECT_EQ(game.getHighScoreList(), (Scores{500, 500, 300}));
    EXPECT_EQ(host.calls, (Calls{"updateScore 500", "updateScore 500"}));
}

TEST_F(HighScoreListTest, TheListIsStoredAsCompactJsonAndReadAtTheNextStart)
{
    install.game().addScoreToScoreList(980);
    install.game().addScoreToScoreList(1520);
    install.game().addScoreToScoreList(310);
    // The text holds no spaces and runs from best to lowest, although 980 was added before 1520.
    EXPECT_EQ(KUserDefault::getInstance()->getStringForKey(storedkey::HIGH_SCORE_LIST, ""),
              R"({"high-score-list":[1520,980,310]})");
    install.restart();
    EXPECT_EQ(install.game().getHighScoreList(), (Scores{1520, 980, 310}));

    storeList(R"({"high-score-list":[500,300]})");
    EXPECT_EQ(install.game().getHighScore(), 500);
    EXPECT_EQ(install.game().getHighScoreList(), (Scores{500, 300}));
}

TEST_F(HighScoreListTest, ABrokenStoredListReadsAsEmptyAndIsReplacedByTheNextScore)
{
    // The texts fail at different depths: no JSON, no object, no array, another key, and an array
    // without one usable element. In that last one -3 and 0 are not positive, 2.5 is not whole and
    // 1e12 does not fit an int.
    for (const char* stored : {"", "not json", "[500,300]", R"({"high-score-list":"500"})", R"({"scores":[500]})",
                               R"({"high-score-list":["500",true,null,-3,0,2.5,1e12,{"a":1}]})"}) {
        storeList(stored);
        EXPECT_TRUE(install.game().getHighScoreList().empty()) << stored;
        EXPECT_EQ(install.game().getHighScore(), 0) << stored;
    }
    install.game().addScoreToScoreList(40);
    install.restart();
    EXPECT_EQ(install.game().getHighScoreList(), (Scores{40}));
}

TEST_F(HighScoreListTest, AStoredListOutOfOrderOrTooLongIsPutRight)
{
    // Thirteen elements: "x" is skipped, the twelve numbers are sorted, and 20 and 10 fall off
    // behind the tenth.
    storeList(R"({"high-score-list":[30,"x",120,10,50,60,70,80,90,100,110,20,40]})");
    EXPECT_EQ(install.game().getHighScoreList(), (Scores{120, 110, 100, 90, 80, 70, 60, 50, 40, 30}));
    install.game().addScoreToScoreList(30);
    EXPECT_EQ(install.game().getHighScoreList().back(), 30);
    EXPECT_EQ(install.game().getHighScoreList().size(), 10u);
}
