#include "game/app/JsonReader.h"
#include "game/app/KUserDefault.h"

#include "engine/platform/SettingsStore.h"
#include "engine/render/Image.h"

#include "tests/host/desktop/ProgramScreenshot.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// The game as a player starts it: the desktop program, headless, with its data in "data" of a
// scratch directory and every host call logged to "host.log" there.
class StoredProgressScenarioTest : public testing::Test {
protected:
    int play(const std::string& arguments) const
    {
        const std::string command = "cd '" + directory.path() + "' && '" + std::string(SKYPLINK_BINARY_DIR) +
                                    "/host/desktop/skyplink' --headless --data-dir data --host-log host.log " +
                                    arguments + " >/dev/null 2>stderr.txt";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> hostCalls() const
    {
        std::istringstream log(directory.read("host.log"));
        std::vector<std::string> calls;
        for (std::string line; std::getline(log, line);) calls.push_back(line);
        return calls;
    }

    // What the stored progress holds, read as the game reads it.
    template <typename Read>
    auto stored(Read read) const
    {
        engine::SettingsStore::getInstance().setFilePath(directory.file("data/settings.plist"));
        const auto value = read(*KUserDefault::getInstance());
        engine::SettingsStore::getInstance().setFilePath("");
        return value;
    }

    testsupport::TempDirectory directory;
};

} // namespace

TEST_F(StoredProgressScenarioTest, WhatOneRunStoresTheNextReadsBack)
{
    directory.write("first.txt", "1 host giveCoins freePush 123\n2 host userInfo 4711 Zo\xC3\xAB\n3 host giveCoins shareFB 0\n");
    ASSERT_EQ(play("--frames 5 --script first.txt"), 0) << directory.read("stderr.txt");
    EXPECT_EQ(stored([](const KUserDefault& s) { return s.getIntegerForKey("orbs", -1); }), 173);

    // The second run starts from the stored balance and keeps what it does not change.
    directory.write("second.txt", "1 host giveCoins freePush 10\n2 host giveCoins shareFB 0\n");
    ASSERT_EQ(play("--frames 5 --script second.txt"), 0) << directory.read("stderr.txt");
    EXPECT_EQ(stored([](const KUserDefault& s) { return s.getIntegerForKey("orbs", -1); }), 183);
    EXPECT_EQ(stored([](const KUserDefault& s) { return s.getStringForKey("user-name", ""); }), "Zo\xC3\xAB");
    EXPECT_EQ(stored([](const KUserDefault& s) { return s.getStringForKey("user-fbId", ""); }), "4711");
    EXPECT_TRUE(stored([](const KUserDefault& s) { return s.getBoolForKey("fb-shared", false); }));
}

// A phone sends the game to the background with the daily bonus of a fresh install still open,
// and the system ends it there. The next start offers the same day again; it is paid once.
TEST_F(StoredProgressScenarioTest, ADailyBonusLeftOpenIsOfferedAgainAndPaidOnce)
{
    const auto orbs = [this] { return stored([](const KUserDefault& s) { return s.getIntegerForKey("orbs", 0); }); };
    directory.write("away.txt", "90 background\n");
    ASSERT_EQ(play("--frames 100 --script away.txt"), 0) << directory.read("stderr.txt");
    EXPECT_EQ(orbs(), 0);

    directory.write("claim.txt", "90 tap 224 849\n"); // today's cell, the first of the ladder
    ASSERT_EQ(play("--frames 150 --script claim.txt"), 0) << directory.read("stderr.txt");
    EXPECT_EQ(orbs(), 50);

    // Nothing is owed now: no dialog opens, and the back key has nothing to pay.
    directory.write("again.txt", "90 back\n");
    ASSERT_EQ(play("--frames 150 --script again.txt"), 0) << directory.read("stderr.txt");
    EXPECT_EQ(orbs(), 50);
}

TEST_F(StoredProgressScenarioTest, TheSplashHandsOverOnceItsPicturesHaveLoaded)
{
    ASSERT_EQ(play("--frames 5 --screenshot splash.png"), 0) << directory.read("stderr.txt");
    const std::optional<engine::Image> splash = engine::Image::decodeFile(directory.file("splash.png"));
    ASSERT_TRUE(splash.has_value());
    EXPECT_EQ(splash->getPixel(0, 0), (engine::Color4B{224, 12, 12, 255}));
    EXPECT_TRUE(hostCalls().empty());

    ASSERT_EQ(play("--frames 30 --screenshot home.png"), 0) << directory.read("stderr.txt");
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"updateScore 0"});
    const std::optional<engine::Image> home = engine::Image::decodeFile(directory.file("home.png"));
    ASSERT_TRUE(home.has_value());
    EXPECT_NE(home->getPixel(0, 0), (engine::Color4B{224, 12, 12, 255}));
}

namespace {

// The game-over overlay's green video button below its play button.
bool showsGameOver(const engine::Image& shot)
{
    const engine::Color4B video = desktoptest::screenshotPixel(shot, 355.0f, 480.0f);
    return video.g > video.r + 40 && video.g > video.b;
}

// The home screen's yellow help button at the top right.
bool showsHome(const engine::Image& shot)
{
    const engine::Color4B help = desktoptest::screenshotPixel(shot, 682.0f, 1320.0f);
    return help.r > 200 && help.g > 150 && help.b < 120;
}

} // namespace

// The whole road twice, as a player plays it: home, play, the climb until a tilt lets the bot
// fall, the payout and the game-over overlay, play again, a second run, home. The best score is
// stored and reported to the host again when the game next starts.
TEST_F(StoredProgressScenarioTest, TwoRunsFromHomeAndBackKeepTheBestScore)
{
    directory.write("road.txt", "40 back\n"                  // the daily bonus of a fresh install
                                "150 tap 400 686\n"          // play
                                "700 tap 400 700\n"          // launch from the mound
                                "1100 tilt 0.9\n"
                                "2500 screenshot first.png\n"
                                "2510 tilt 0\n"
                                "2520 tap 400 682\n"         // play again
                                "3100 tap 400 700\n"
                                "3400 tilt -0.9\n"          // held right, this run climbs on past the shot
                                "5000 screenshot second.png\n"
                                "5010 tilt 0\n"
                                "5020 tap 528 546\n"         // home
                                "5200 screenshot home.png\n");
    ASSERT_EQ(play("--seed 3 --frames 5210 --script road.txt"), 0) << directory.read("stderr.txt");
    const std::vector<std::string> calls = hostCalls();
    const auto count = [&calls](const std::string& call) { return std::count(calls.begin(), calls.end(), call); };
    EXPECT_EQ(count("trackEvent Game Started"), 2);
    EXPECT_EQ(count("keepScreenOn false"), 2);
    EXPECT_EQ(count("refreshFBFriendsScore"), 2);
    int best = 0;
    for (const std::string& call : calls) {
        if (call.rfind("updateScore ", 0) == 0) best = std::max(best, std::stoi(call.substr(12)));
    }
    EXPECT_GT(best, 0);
    for (const char* shot : {"first.png", "second.png", "home.png"}) {
        const std::optional<engine::Image> image = engine::Image::decodeFile(directory.file(shot));
        ASSERT_TRUE(image.has_value()) << shot;
        EXPECT_EQ(showsGameOver(*image), shot != std::string("home.png")) << shot;
        EXPECT_EQ(showsHome(*image), shot == std::string("home.png")) << shot;
    }

    rapidjson::Document list;
    ASSERT_TRUE(json::parse(stored([](const KUserDefault& s) { return s.getStringForKey("high-score-list", ""); }), list));
    const rapidjson::Value& scores = json::member(list, "high-score-list");
    ASSERT_EQ(json::size(scores), 2);
    EXPECT_EQ(json::toInt(json::element(scores, 0)), best);

    ASSERT_EQ(play("--frames 30"), 0) << directory.read("stderr.txt");
    EXPECT_EQ(hostCalls().at(calls.size()), "updateScore " + std::to_string(best));
}

// The friends' scores the host sends are kept in the data folder and listed on the leaderboard,
// also when the folder was given relative to the working directory.
TEST_F(StoredProgressScenarioTest, FriendsScoresShowWithARelativeDataFolder)
{
    directory.write("board.txt", "40 back\n"          // the daily bonus of a fresh install
                                 "100 tap 195 634\n"  // the leaderboard, on its friends' tab
                                 "140 host friendsScore [{\"id\":\"a\",\"score\":50,\"name\":\"Ann\"}]\n"
                                 "200 screenshot board.png\n");
    ASSERT_EQ(play("--frames 201 --script board.txt"), 0) << directory.read("stderr.txt");
    const std::optional<engine::Image> board = engine::Image::decodeFile(directory.file("board.png"));
    ASSERT_TRUE(board.has_value());
    // The dark letters of the first row, below the title.
    EXPECT_GT(desktoptest::darkPoints(*board, {140.0f, 905.0f, 520.0f, 40.0f}, 100), 50);
}
