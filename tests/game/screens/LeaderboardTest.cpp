/*
 * Exercises the leaderboard dialog with a fake host that records the calls made to it and is told
 * by the tests when to answer. Player scores are put into the game, friends' scores arrive as JSON
 * through the host, and the rows are read back from the two panels as name, score and height. The
 * tests set the host's state before opening the dialog or before sending an answer, and empty the
 * call log just before a tap so that whole call lists can be compared. Other tests cover tab
 * order, music, closing, and friend data that is overlong or broken.
 */
#include "SocialDialogFixture.h"

#include "game/app/FriendScores.h"

#include "engine/scene/NineSliceSprite.h"

#include <fstream>

using engine::Node;
using engine::PushButton;
using engine::Vec2;

namespace {

// A friends' list as the host sends it: n players, best first, named "Friend 1", "Friend 2", ...
std::string friendsList(int n)
{
    std::string json = "[";
    for (int i = 1; i <= n; ++i) {
        if (i > 1) json += ",";
        // Scores count down from 999: friendsList(2) gives "Friend 1" with 999 and "Friend 2" with
        // 998. The order in the list is therefore also the order by score.
        json += R"({"id":"f)" + std::to_string(i) + R"(","score":)" + std::to_string(1000 - i) +
                R"(,"name":"Friend )" + std::to_string(i) + "\"}";
    }
    return json + "]";
}

class LeaderboardTest : public SocialDialogTest {
protected:
    // The middle of the left (you) or right (friends) half of the tab strip on screen.
    static Vec2 tabStrip(Leaderboard::Tab tab)
    {
        // The two halves are aimed at 157.5 units left and right of the screen's centre. The
        // height is H / 2 + 388, which is 27 below the top edge of a centred panel 830 high.
        return {W / 2 + (tab == Leaderboard::YOU ? -157.5f : 157.5f), H / 2 + 415.0f - 27.0f};
    }

    // Looks among direct children; null means that there is no such child or that it is not a push
    // button. Tests use null to show which button a panel currently offers.
    static PushButton* button(const Node& panel, const char* name)
    {
        return dynamic_cast<PushButton*>(panel.getChildByName(name));
    }

    // The front panel is opaque and has the higher z-order; the other one stays in the tree at
    // half opacity behind it. Both are checked, so a switch that updates one panel alone fails.
    static void expectInFront(const Leaderboard& dialog, Leaderboard::Tab tab)
    {
        const Node* front = tab == Leaderboard::FRIENDS ? dialog.getFriendsPanel() : dialog.getYouPanel();
        const Node* back = tab == Leaderboard::FRIENDS ? dialog.getYouPanel() : dialog.getFriendsPanel();
        EXPECT_EQ(front->getOpacity(), 255);
        EXPECT_EQ(front->getLocalZOrder(), 2);
        EXPECT_EQ(back->getOpacity(), 127);
        EXPECT_EQ(back->getLocalZOrder(), 1);
    }
};

} // namespace

TEST_F(LeaderboardTest, TheYouPanelListsTheBestScoresUnderThePlayersOwnName)
{
    // Mixed case on purpose: the rows are expected to show the name in lower case.
    game.setUserInfo("p1", "Robin HOOD");
    // Twelve scores are added, worst first. The panel must sort them and keep the best ten, so the
    // rows run from 1200 down to 300.
    for (int score = 100; score <= 1200; score += 100) game.addScoreToScoreList(score);
    Leaderboard* const dialog = openLeaderboard();
    ASSERT_NE(dialog, nullptr);

    const std::vector<Row> rows = rowsOf(*dialog->getYouPanel());
    ASSERT_EQ(rows.size(), 10u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].name, std::to_string(i + 1) + ".  robin hood");
        EXPECT_EQ(rows[i].score, std::to_string(1200 - 100 * static_cast<int>(i)));
        // The first row stands at 830 * 0.84 - 70 = 627.2 and each further row 50 lower, so the
        // tenth is at 627.2 - 450 = 177.2, the value checked after the loop.
        EXPECT_FLOAT_EQ(rows[i].y, 830.0f * 0.84f - 70.0f - 50.0f * static_cast<float>(i));
    }
    EXPECT_FLOAT_EQ(rows.back().y, 177.2f);
    EXPECT_TRUE(showsText(*dialog->getYouPanel(), loc("scores")));
    EXPECT_TRUE(showsText(*dialog->getYouPanel(), loc("you")));
}

TEST_F(LeaderboardTest, AFreshPlayerSeesTheTitlesAndNoRows)
{
    Leaderboard* const dialog = openLeaderboard();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(rowsOf(*dialog->getYouPanel()).empty());
    EXPECT_TRUE(showsText(*dialog->getYouPanel(), loc("scores")));
    // Not connected: the friends panel offers to connect.
    EXPECT_NE(button(*dialog->getFriendsPanel(), Leaderboard::CONNECT_BUTTON_NAME), nullptr);
    EXPECT_TRUE(showsText(*dialog->getFriendsPanel(), "connect to see how high\nyour friends have climbed"));
    EXPECT_TRUE(rowsOf(*dialog->getFriendsPanel()).empty());
}

TEST_F(LeaderboardTest, ConnectingFromTheOpenDialogBringsTheFriendsScores)
{
    Leaderboard* const dialog = openLeaderboard();
    ASSERT_NE(dialog, nullptr);
    PushButton* const connect = button(*dialog->getFriendsPanel(), Leaderboard::CONNECT_BUTTON_NAME);
    ASSERT_NE(connect, nullptr);
    // Drops the calls made while the dialog opened, so that the exact comparison below sees those
    // of the tap.
    host.calls.clear();

    tapOn(*connect);
    EXPECT_EQ(host.calls, std::vector<std::string>{"connectFB"});
    // The same button object must still be there: asking the host to connect does not rebuild the
    // panel by itself.
    EXPECT_EQ(button(*dialog->getFriendsPanel(), Leaderboard::CONNECT_BUTTON_NAME), connect);

    // The host logs in; the dialog asks for the scores, which switch the panel when they come.
    host.fbConnected = true;
    host.responseUserInfo("p1", "Robin");
    // The host's answer to the connect request is a coin grant under the same name; an amount of
    // zero still counts as an answer. After it exactly one request for the scores is expected.
    host.giveCoins("connectFB", 0);
    EXPECT_EQ(hostCalls("refreshFBFriendsScore"), 1);
    // Being logged in is not enough to swap the buttons; connect stays until the scores have come.
    EXPECT_NE(button(*dialog->getFriendsPanel(), Leaderboard::CONNECT_BUTTON_NAME), nullptr);
    host.responseFriendsScore(friendsList(12).c_str());
    testsupport::runFrames(1);

    // The panel's contents change inside the dialog that is already open, so the pointer must be
    // unchanged.
    ASSERT_EQ(openDialog(), dialog);
    EXPECT_EQ(button(*dialog->getFriendsPanel(), Leaderboard::CONNECT_BUTTON_NAME), nullptr);
    EXPECT_NE(button(*dialog->getFriendsPanel(), Leaderboard::INVITE_BUTTON_NAME), nullptr);
    const std::vector<Row> rows = rowsOf(*dialog->getFriendsPanel());
    // Twelve friends were sent and ten rows are shown. With n counted from 0 their scores are 999
    // - n, so the last row reads 990.
    ASSERT_EQ(rows.size(), 10u);
    for (std::size_t n = 0; n < rows.size(); ++n) {
        EXPECT_EQ(rows[n].name, std::to_string(n + 1) + ".  friend " + std::to_string(n + 1));
        EXPECT_EQ(rows[n].score, std::to_string(999 - static_cast<int>(n)));
        EXPECT_FLOAT_EQ(rows[n].y, 627.2f - 50.0f * static_cast<float>(n));
    }
    expectInFront(*dialog, Leaderboard::FRIENDS);
}

TEST_F(LeaderboardTest, ConnectedPlayersSeeTheSavedFriendsScoresInFileOrder)
{
    host.fbConnected = true;
    // The case without a list has to come first: a list given to the host is saved, and a later
    // dialog would show it. The expected names also pin down the lower-casing, which touches ASCII
    // letters alone: "ÞÓR" becomes "ÞÓr", and the Cyrillic capitals stay.
    const struct {
        const char* list;
        std::vector<std::string> names;
    } cases[] = {
        {nullptr, {}},
        {R"([{"id":"a","score":30,"name":"ANNA Lee"},{"id":"b","score":20,"name":"Ólafur ÞÓR"},)"
         R"({"id":"c","score":10,"name":"Ли Мин"}])",
         {"1.  anna lee", "2.  Ólafur ÞÓr", "3.  Ли Мин"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list ? c.list : "no file");
        if (c.list != nullptr) host.responseFriendsScore(c.list);
        Leaderboard* const dialog = openLeaderboard();
        ASSERT_NE(dialog, nullptr);
        EXPECT_NE(button(*dialog->getFriendsPanel(), Leaderboard::INVITE_BUTTON_NAME), nullptr);
        EXPECT_TRUE(showsText(*dialog->getFriendsPanel(), loc("scores")));
        std::vector<std::string> names;
        for (const Row& row : rowsOf(*dialog->getFriendsPanel())) names.push_back(row.name);
        // Compares the whole list, so a missing, extra or reordered row fails as well as a wrong
        // name.
        EXPECT_EQ(names, c.names);
        // Closes this round's dialog and gives it time to go before the next round opens another.
        testsupport::pressBack();
        testsupport::runSeconds(0.2);
    }
}

TEST_F(LeaderboardTest, TheTabStripBringsEitherPanelToTheFront)
{
    Leaderboard* const dialog = openLeaderboard();
    ASSERT_NE(dialog, nullptr);
    // The friends panel starts in front even though nobody is connected here.
    expectInFront(*dialog, Leaderboard::FRIENDS);
    PushButton* const connect = button(*dialog->getFriendsPanel(), Leaderboard::CONNECT_BUTTON_NAME);
    ASSERT_NE(connect, nullptr);
    host.calls.clear();

    testsupport::tap(tabStrip(Leaderboard::YOU));
    expectInFront(*dialog, Leaderboard::YOU);
    // The connect button lies under the you panel now: a tap there reaches nothing.
    tapOn(*connect);
    EXPECT_TRUE(host.calls.empty());

    // A second tap on the tab already in front must change nothing, so the strip selects a panel
    // and does not toggle.
    testsupport::tap(tabStrip(Leaderboard::YOU));
    expectInFront(*dialog, Leaderboard::YOU);
    testsupport::tap(tabStrip(Leaderboard::FRIENDS));
    expectInFront(*dialog, Leaderboard::FRIENDS);
    // With its panel in front again the same button works. The log was still empty, so this one
    // call is the whole list.
    tapOn(*connect);
    EXPECT_EQ(host.calls, std::vector<std::string>{"connectFB"});
}

TEST_F(LeaderboardTest, InviteAsksTheHostToInviteOrToShareWhereItCannot)
{
    host.fbConnected = true;
    // The host's answer to getOS decides the call: 2 leads to inviteFB, 1 to shareFB. The tracking
    // event follows in both cases.
    for (const int os : {2, 1}) {
        SCOPED_TRACE(os);
        host.os = os;
        Leaderboard* const dialog = openLeaderboard();
        ASSERT_NE(dialog, nullptr);
        PushButton* const invite = button(*dialog->getFriendsPanel(), Leaderboard::INVITE_BUTTON_NAME);
        ASSERT_NE(invite, nullptr);
        // Emptied after the dialog has opened, so the "getOS" expected below proves that the
        // question is asked at the tap.
        host.calls.clear();
        tapOn(*invite);
        const std::vector<std::string> expected{"getOS", os == 2 ? "inviteFB" : "shareFB", "trackEvent Invite friends"};
        EXPECT_EQ(host.calls, expected);
        testsupport::pressBack();
        testsupport::runSeconds(0.2);
    }
}

TEST_F(LeaderboardTest, OpeningAndClosingChangeTheMusicAndHideTheHelpButton)
{
    Leaderboard* const dialog = openLeaderboard();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(soundsStarted("UI_Button_7.mp3"), 1);
    EXPECT_EQ(soundsStarted("Music Leaderboard.mp3"), 1);
    // The help button is hidden for as long as the dialog is open.
    EXPECT_FALSE(infoButton()->isVisible());

    // The close button has tag 0 and sits in the top right corner of the screen.
    const Node* const close = dialog->getYouPanel()->getChildByTag(Leaderboard::TAG_CLOSE);
    ASSERT_NE(close, nullptr);
    EXPECT_NEAR(worldAt(*close).x, W - 50.0f, 0.01f);
    EXPECT_NEAR(worldAt(*close).y, H - 50.0f, 0.01f);
    testsupport::pressBack();
    // The help button returns with the key press itself, while the dialog is given another 0.2
    // seconds to disappear.
    EXPECT_TRUE(infoButton()->isVisible());
    testsupport::runSeconds(0.2);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(soundsStarted("Music Title Screen.mp3"), 1);

    Leaderboard* const again = openLeaderboard();
    ASSERT_NE(again, nullptr);
    tapOn(*again->getYouPanel()->getChildByTag(Leaderboard::TAG_CLOSE));
    testsupport::runSeconds(0.2);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_TRUE(infoButton()->isVisible());
    // The audio log is not cleared between the two closings, so the count is cumulative: one start
    // for the back key and one for the close button.
    EXPECT_EQ(soundsStarted("Music Title Screen.mp3"), 2);
}

TEST_F(LeaderboardTest, FriendsNamesFromOutsideStayOnTheirLine)
{
    host.fbConnected = true;
    // Long enough that the name has to be cut; what remains must end in three dots.
    const std::string longName(200, 'W');
    // Inside the raw literals \n is a JSON escape, not a line break in the source. The parser
    // turns it into a real newline, which the row must show as a space: "two lines".
    host.responseFriendsScore(
        (R"([{"id":"a","score":123456789,"name":")" + longName + R"("},{"id":"b","score":5,"name":"Two\nLines"}])").c_str());
    Leaderboard* const dialog = openLeaderboard();
    ASSERT_NE(dialog, nullptr);

    const std::vector<Row> rows = rowsOf(*dialog->getFriendsPanel());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name.substr(0, 4), "1.  ");
    EXPECT_EQ(rows[0].name.substr(rows[0].name.size() - 3), "...");
    EXPECT_EQ(rows[1].name, "2.  two lines");
    // The cut name ends before its score begins.
    for (Node* child : dialog->getFriendsPanel()->getChildren()) {
        const auto* label = dynamic_cast<KvoLabel*>(child);
        if (label != nullptr && label->getString() == rows[0].name) {
            EXPECT_LT(label->getBoundingBox().getMaxX(), 548.0f - 150.0f);
        }
    }
}

TEST_F(LeaderboardTest, ABrokenScoresFileShowsNoFriendsRows)
{
    host.fbConnected = true;
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the dialog opens. The plist breaks off inside its string element; the dialog must still
    // open, with no rows and its invite button.
    std::ofstream(getFriendsScoresPath()) << "<plist><dict><key>scores</key><string>nope";
    Leaderboard* const dialog = openLeaderboard();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(rowsOf(*dialog->getFriendsPanel()).empty());
    EXPECT_NE(button(*dialog->getFriendsPanel(), Leaderboard::INVITE_BUTTON_NAME), nullptr);
}
