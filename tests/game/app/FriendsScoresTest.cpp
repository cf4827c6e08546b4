/*
 * Sends friend score lists through the mock host and checks the path they take: parsed, saved to a
 * file in the data directory, announced by a notification, and used to rank the player for an
 * achievement. Results are read back through readFriendsScores, as raw file text, and once by a
 * separate Python reader. A list that can't be parsed must end in one message box, with the file
 * unchanged and nothing announced. The fixture sets the player's id before a list arrives, since
 * the ranking needs it to find the player's entry.
 */
#include "game/app/FriendScores.h"
#include "game/app/HostBridge.h"
#include "game/app/KvoGame.h"

#include "engine/platform/MessageBox.h"

#include "support/FreshInstall.h"
#include "NotificationRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// A best-first list of `count` friends, the player ("me") at `playerIndex`.
std::string friendsList(int count, int playerIndex)
{
    // An index no entry has, such as -1, leaves the player out of the list. Scores run 1000, 999,
    // 998 and so on, so there are no ties.
    std::string json = "[";
    for (int i = 0; i < count; ++i) {
        const std::string id = i == playerIndex ? "me" : "f" + std::to_string(i);
        json += (i > 0 ? "," : "") + std::string(R"({"id":")") + id + R"(","score":)" + std::to_string(1000 - i) +
                R"(,"name":"Friend )" + std::to_string(i) + R"("})";
    }
    return json + "]";
}

class FriendsScoresTest : public testing::Test {
protected:
    FriendsScoresTest()
    {
        engine::MessageBox::clearShown();
        game.setUserInfo("me", "Ada Lovelace");
    }
    ~FriendsScoresTest() override { engine::MessageBox::clearShown(); }

    std::string savedFile() const { return install.dataDirectory().read(FRIENDS_SCORES_FILE); }

    // host and game refer into install, so it has to stay declared first: members are initialised
    // in this order.
    testsupport::FreshInstall install;
    testsupport::MockHostServices& host = install.host();
    KvoGame& game = install.game();
};

} // namespace

TEST_F(FriendsScoresTest, TheListIsSavedInTheHostsOrderAndAnnounced)
{
    NotificationRecorder recorder;
    host.responseFriendsScore(R"([{"id":"7","score":2400,"name":"Zoë Ångström"},)"
                              R"({"id":"me","score":1800,"name":"Ada Lovelace"},)"
                              R"({"id":"9","score":1800,"name":"Grace <&> Hopper"}])");
    EXPECT_EQ(recorder.names, (Names{"SCORE_REFRESHED_NOTIFICATION"}));
    EXPECT_TRUE(isFriendsScoresFileExist());
    EXPECT_EQ(readFriendsScores(), (std::vector<FriendScore>{{2400, "Zoë Ångström", "7"},
                                                             {1800, "Ada Lovelace", "me"},
                                                             {1800, "Grace <&> Hopper", "9"}}));
    EXPECT_TRUE(engine::MessageBox::getShown().empty());
}

TEST_F(FriendsScoresTest, MissingOrMistypedMembersReadAsEmptyTextAndZero)
{
    // Nothing is converted from another type: the text "900" and true both give 0, and the number
    // 5 as an id gives empty text. 12.75 is a number and is cut to 12, and an empty object still
    // makes an entry.
    host.responseFriendsScore(R"([{"score":"900"},{"id":5,"name":["x"],"score":12.75},{"id":"3","name":"Bo","score":true},{}])");
    EXPECT_EQ(readFriendsScores(), (std::vector<FriendScore>{{0, "", ""}, {12, "", ""}, {0, "Bo", "3"}, {0, "", ""}}));
}

TEST(FriendsScoresRank, ThePlayersRankAwardsChampionOrLeapfrog)
{
    struct Case {
        int count;
        int playerIndex;
        bool champion;
        bool leapfrog;
    };
    // The length of the list matters as well as the rank: first of six gives champion, first of
    // five leapfrog. Last of four, a list with the player alone and one without the player give
    // neither.
    for (const Case& c : {Case{6, 0, true, false}, Case{3, 1, false, true}, Case{4, 3, false, false},
                          Case{5, 0, false, true}, Case{7, 1, true, false}, Case{1, 0, false, false},
                          Case{3, -1, false, false}}) {
        // A new install for each case, so that an achievement unlocked by one can't show up in the
        // next.
        testsupport::FreshInstall fresh;
        KvoGame& again = fresh.game();
        again.setUserInfo("me", "Ada");
        fresh.host().responseFriendsScore(friendsList(c.count, c.playerIndex).c_str());
        const std::string where = std::to_string(c.playerIndex + 1) + " of " + std::to_string(c.count);
        EXPECT_EQ(again.isAchievementUnlocked("champion"), c.champion) << where;
        EXPECT_EQ(again.isAchievementUnlocked("leapfrog"), c.leapfrog) << where;
    }
}

TEST_F(FriendsScoresTest, APlayerWithoutAnIdOwnsNoEntry)
{
    game.setUserInfo("", "You");
    // The top entry has no id, so a plain comparison would match it to the player's empty id.
    // First of six would then give champion, as in the table above.
    host.responseFriendsScore(R"([{"score":50,"name":"No Id"},{"id":"2","score":40},{"id":"3","score":30},)"
                              R"({"id":"4","score":20},{"id":"5","score":10},{"id":"6","score":5}])");
    EXPECT_FALSE(game.isAchievementUnlocked("champion"));
    EXPECT_FALSE(game.isAchievementUnlocked("leapfrog"));
    EXPECT_FALSE(isPlayersEntry({50, "No Id", ""}, ""));
    EXPECT_TRUE(isPlayersEntry({50, "Ada", "me"}, "me"));
}

TEST_F(FriendsScoresTest, AnEmptyOrBrokenListLeavesTheSavedFileAsItWas)
{
    host.responseFriendsScore(friendsList(2, 0).c_str());
    const std::string before = savedFile();
    ASSERT_FALSE(before.empty());
    // Created after the good list, so the notification for that one isn't counted.
    NotificationRecorder recorder;
    host.responseFriendsScore("[]");
    EXPECT_TRUE(engine::MessageBox::getShown().empty());
    // Some of these are valid JSON of the wrong shape; a single element that isn't an object, as
    // in the fifth, rejects the whole list.
    for (const char* broken : {"[{\"id\":", "", "{\"id\":\"1\",\"score\":5}", "42", "[{\"id\":\"1\"},7]", "[[]]"}) {
        engine::MessageBox::clearShown();
        host.responseFriendsScore(broken);
        ASSERT_EQ(engine::MessageBox::getShown().size(), 1u) << broken;
        EXPECT_EQ(engine::MessageBox::getShown()[0].title, "Error Code:102!");
        EXPECT_EQ(engine::MessageBox::getShown()[0].text, "JSON Parsing error");
    }
    EXPECT_EQ(savedFile(), before);
    EXPECT_TRUE(recorder.names.empty());
}

TEST_F(FriendsScoresTest, NoFileOrABrokenFileReadsAsAnEmptyList)
{
    EXPECT_FALSE(isFriendsScoresFileExist());
    EXPECT_TRUE(readFriendsScores().empty());
    for (const char* broken : {"garbage", "<plist><array/></plist>",
                               "<plist><dict><key>scores</key><string>x</string></dict></plist>"}) {
        install.dataDirectory().write(FRIENDS_SCORES_FILE, broken);
        EXPECT_TRUE(readFriendsScores().empty()) << broken;
    }
    // Inside a good list an entry that isn't a dictionary is skipped, and the members the other
    // one lacks read as empty text.
    install.dataDirectory().write(FRIENDS_SCORES_FILE,
                                  "<plist><dict><key>scores</key><array><string>x</string>"
                                  "<dict><key>score</key><integer>7</integer></dict></array></dict></plist>");
    EXPECT_EQ(readFriendsScores(), (std::vector<FriendScore>{{7, "", ""}}));
}

TEST_F(FriendsScoresTest, AnIndependentReaderReadsTheSavedFile)
{
    host.responseFriendsScore(R"([{"id":"7","score":2400,"name":"Zoë Ångström"},)"
                              R"({"id":"me","score":1800,"name":"Ada \"A\" <L>"}])");
    const std::string script = install.dataDirectory().file("check.py");
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before Python runs it. A failed assert there ends Python with a non-zero status, which
    // the check below sees.
    std::ofstream(script) << "import plistlib, sys\n"
                             "d = plistlib.load(open(sys.argv[1], 'rb'))\n"
                             "assert list(d) == ['scores'], d\n"
                             "assert d['scores'] == [\n"
                             "    {'score': 2400, 'name': 'Zoë Ångström', 'fbId': '7'},\n"
                             "    {'score': 1800, 'name': 'Ada \"A\" <L>', 'fbId': 'me'}], d\n";
    const std::string command = "python3 " + script + " " + install.dataDirectory().file(FRIENDS_SCORES_FILE);
    EXPECT_EQ(std::system(command.c_str()), 0);
}
