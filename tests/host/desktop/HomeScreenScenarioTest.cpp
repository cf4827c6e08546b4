#include "game/app/KUserDefault.h"

#include "engine/platform/SettingsStore.h"
#include "engine/render/Image.h"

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

// The desktop program played headless from a script, with every host call logged. Its default
// frame of 540 x 960 pixels shows the 800 x 1420 design area; scripted taps are in design points.
class HomeScreenScenarioTest : public testing::Test {
protected:
    static constexpr float FRAME_SCALE = 540.0f / 800.0f;

    int play(const std::string& script, int frames) const
    {
        directory.write("script.txt", script);
        const std::string command = "cd '" + directory.path() + "' && '" + std::string(SKYPLINK_BINARY_DIR) +
                                    "/host/desktop/skyplink' --headless --seed 3 --data-dir data --host-log host.log" +
                                    " --script script.txt --frames " + std::to_string(frames) +
                                    " >/dev/null 2>stderr.txt";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    long logged(const std::string& call) const
    {
        std::istringstream log(directory.read("host.log"));
        long count = 0;
        for (std::string line; std::getline(log, line);) count += line == call;
        return count;
    }

    bool hatStoredAsUnlocked() const
    {
        engine::SettingsStore::getInstance().setFilePath(directory.file("data/settings.plist"));
        const bool unlocked = KUserDefault::getInstance()->getBoolForKey("unlocked-item-moundhat", false);
        engine::SettingsStore::getInstance().setFilePath("");
        return unlocked;
    }

    // Whether the help button's yellow shows at the top right of a screenshot.
    bool showsHelpButton(const std::string& file) const
    {
        const std::optional<engine::Image> shot = engine::Image::decodeFile(directory.file(file));
        if (!shot.has_value()) return false;
        // Left of the question mark on the button at (710, 1330).
        const engine::Color4B c = shot->getPixel(static_cast<int>((710.0f - 28.0f) * FRAME_SCALE),
                                                 static_cast<int>((1420.0f - 1320.0f) * FRAME_SCALE));
        return c.r > 200 && c.g > 150 && c.b < 120;
    }

    testsupport::TempDirectory directory;
};

} // namespace

// The home screen is up (the splash has handed over and the fly-in is done) well before frame 90.
// On a fresh install the daily bonus opens over it at once; the back key closes it.
constexpr const char* CLOSE_DAILY_BONUS = "40 back\n";
TEST_F(HomeScreenScenarioTest, TappingTheHatMoundDiscoversTheHatOnce)
{
    // The first tap opens the dialog of the found item, which the back key closes.
    ASSERT_EQ(play(std::string(CLOSE_DAILY_BONUS) + "90 tap 300 280\n95 back\n110 tap 300 280\n120 tap 300 280\n", 130), 0)
        << directory.read("stderr.txt");
    EXPECT_EQ(logged("trackEvent Mound Hat Discovered"), 1) << directory.read("host.log");
    EXPECT_EQ(logged("trackEvent Item Unlocked"), 1);
    EXPECT_TRUE(hatStoredAsUnlocked());
}

TEST_F(HomeScreenScenarioTest, PlayStartsTheGameAndTheHomeScreenGoesLater)
{
    // Play at frame 90; the layer goes 1.2 s (72 frames) after the tap.
    ASSERT_EQ(play(std::string(CLOSE_DAILY_BONUS) + "89 screenshot before.png\n90 tap 400 686\n150 screenshot leaving.png\n175 screenshot gone.png\n", 176),
              0)
        << directory.read("stderr.txt");
    EXPECT_EQ(logged("trackEvent Game Started"), 1) << directory.read("host.log");
    EXPECT_FALSE(hatStoredAsUnlocked());
    EXPECT_TRUE(showsHelpButton("before.png"));
    EXPECT_TRUE(showsHelpButton("leaving.png"));
    EXPECT_FALSE(showsHelpButton("gone.png"));
}
