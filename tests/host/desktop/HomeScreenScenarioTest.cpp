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
    // Play at frame 90; the buttons, help included, shrink away over the next 0.4 s and the layer
    // goes 1.2 s (72 frames) after the tap.
    ASSERT_EQ(play(std::string(CLOSE_DAILY_BONUS) + "89 screenshot before.png\n90 tap 400 686\n95 screenshot leaving.png\n175 screenshot gone.png\n", 176),
              0)
        << directory.read("stderr.txt");
    EXPECT_EQ(logged("trackEvent Game Started"), 1) << directory.read("host.log");
    EXPECT_FALSE(hatStoredAsUnlocked());
    EXPECT_TRUE(showsHelpButton("before.png"));
    EXPECT_TRUE(showsHelpButton("leaving.png"));
    EXPECT_FALSE(showsHelpButton("gone.png"));
}

namespace {

// The design height of the top of the bot's dark visor in the middle of the screen, or -1.
float visorTop(const engine::Image& shot)
{
    for (float y = 1400.0f; y > 0.0f; y -= 2.0f) {
        const engine::Color4B c = desktoptest::screenshotPixel(shot, 400.0f, y);
        if (c.r < 90 && c.g < 60 && c.b < 80 && c.r > c.g) return y;
    }
    return -1.0f;
}

} // namespace

TEST_F(HomeScreenScenarioTest, PlayBringsTheBotOntoTheMoundAndATapLaunchesIt)
{
    // The run starts 1.2 s after play with the loading splash; the saucer of the first run drops
    // the bot onto the mound, and the tap at frame 430 launches it.
    ASSERT_EQ(play(std::string(CLOSE_DAILY_BONUS) + "90 tap 400 686\n200 screenshot splash.png\n420 screenshot mound.png\n" +
                       "430 tap 400 700\n500 screenshot launched.png\n",
                   501),
              0)
        << directory.read("stderr.txt");
    // The run is under way once the bot has left the mound: the screen is kept on for play.
    EXPECT_EQ(logged("keepScreenOn true"), 1) << directory.read("host.log");

    const std::optional<engine::Image> splash = engine::Image::decodeFile(directory.file("splash.png"));
    ASSERT_TRUE(splash.has_value());
    // "loading..." in black above the bar, which has filled from the left.
    EXPECT_GT(desktoptest::darkPoints(*splash, {250.0f, 1035.0f, 300.0f, 60.0f}, 60), 100);
    const engine::Color4B filled = desktoptest::screenshotPixel(*splash, 250.0f, 0.68f * 1420.0f);
    EXPECT_GT(filled.r, 180);
    EXPECT_LT(filled.g, 120);

    const std::optional<engine::Image> onMound = engine::Image::decodeFile(directory.file("mound.png"));
    const std::optional<engine::Image> launched = engine::Image::decodeFile(directory.file("launched.png"));
    ASSERT_TRUE(onMound.has_value() && launched.has_value());
    EXPECT_NEAR(visorTop(*onMound), 320.0f, 40.0f);
    EXPECT_GT(visorTop(*launched), visorTop(*onMound) + 150.0f);
}
