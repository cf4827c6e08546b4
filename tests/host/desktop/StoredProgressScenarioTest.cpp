#include "game/app/KUserDefault.h"

#include "engine/platform/SettingsStore.h"
#include "engine/render/Image.h"

#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
