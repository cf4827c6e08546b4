/*
 * Plays short scripts against a real scene and checks what arrives, and before which frame.
 * Touches, keys, lifecycle calls and host commands all write to the one log in `app`, so a single
 * list shows their order across the different routes. For each frame the player is called before
 * the frame runs and again after it: events go out in the first call, screenshots are taken in the
 * second.
 */
#include "host/desktop/ScriptPlayer.h"

#include "engine/platform/Director.h"
#include "tests/host/desktop/InputRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using desktop::HostCommands;
using host::Lifecycle;
using desktop::ScriptPlayer;

class ScriptPlayerTest : public testing::Test {
protected:
    void SetUp() override { desktoptest::runRecordingScene(app.log); }

    // The director is shared by the whole process, and its scene holds listeners that write to
    // `app.log`, so it is reset while `app` still exists.
    void TearDown() override { engine::Director::getInstance().reset(); }

    // Plays `frames` frames of the script, noting the start of each.
    void play(ScriptPlayer& player, int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            app.log.push_back("frame " + std::to_string(frame));
            player.beforeFrame(frame);
            engine::Director::getInstance().runFrame(1.0f / 60.0f);
            // A failure here returns from `play` only, not from the test that called it.
            ASSERT_TRUE(player.afterFrame()) << player.getError();
        }
    }

    static std::vector<desktop::ScriptEvent> parse(const std::string& text, const HostCommands& commands)
    {
        const desktop::ScriptResult result = desktop::parseScript(text, commands);
        EXPECT_EQ(result.error, "");
        return result.events;
    }

    desktoptest::RecordingApplication app;
    // Holds on to `app`, so it is declared after it: members are built in this order and destroyed
    // in reverse.
    Lifecycle lifecycle{app};
};

TEST_F(ScriptPlayerTest, DeliversEachEventBeforeItsFrame)
{
    HostCommands commands;
    commands.add("giveCoins", 2, [this](const std::vector<std::string>& arguments) {
        app.log.push_back("host giveCoins " + arguments[0] + " " + arguments[1]);
    });
    std::vector<std::string> screenshots;
    // One tap spans two frames: it begins in frame 0 and ends in frame 1. Likewise `back` presses
    // the key in frame 3 and releases it in frame 4. The second `background` must leave no second
    // note.
    ScriptPlayer player(parse("0 tap 400 710\n"
                              "2 press 10 20\n"
                              "2 move 30 40\n"
                              "3 release 30 41\n"
                              "3 back\n"
                              "4 background\n"
                              "4 background\n"
                              "5 foreground\n"
                              "5 host giveCoins share 5\n"
                              "5 screenshot five.png\n",
                              commands),
                        lifecycle, commands, [&](const std::string& file) {
                            // The last log line is added to show when the picture was taken.
                            screenshots.push_back(file + " after frame " + app.log.back());
                            return true;
                        });
    EXPECT_TRUE(player.wantsScreenshots());
    play(player, 7);

    const std::vector<std::string> expected{
        "frame 0",      "began 400,710", "frame 1",          "ended 400,710",
        "frame 2",      "began 10,20",   "moved 30,40",      "frame 3",
        "ended 30,41",  "key down 6",    "frame 4",          "key up 6",
        "background",   "frame 5",       "foreground",       "host giveCoins share 5",
        "frame 6",
    };
    EXPECT_EQ(app.log, expected);
    // "host giveCoins" was the last note of frame 5 and "frame 6" had not been written, so the
    // picture came after that frame's events and before the next frame.
    EXPECT_EQ(screenshots, (std::vector<std::string>{"five.png after frame host giveCoins share 5"}));
}

TEST_F(ScriptPlayerTest, TiltIsHeldUntilChanged)
{
    const HostCommands commands;
    // No callback is needed for a script that takes no screenshots.
    ScriptPlayer player(parse("1 tilt 0.5\n3 tilt -1\n", commands), lifecycle, commands, nullptr);
    EXPECT_FALSE(player.wantsScreenshots());
    const float expected[] = {0.0f, 0.5f, 0.5f, -1.0f, -1.0f};
    for (int frame = 0; frame < 5; ++frame) {
        player.beforeFrame(frame);
        EXPECT_EQ(player.getTilt(), expected[frame]) << frame;
    }
}

TEST_F(ScriptPlayerTest, AScreenshotThatCannotBeSavedStopsTheRun)
{
    const HostCommands commands;
    // The callback's false answer must surface in `afterFrame`, with the file named in the error.
    ScriptPlayer player(parse("0 screenshot /no/such/dir/x.png\n", commands), lifecycle, commands,
                        [](const std::string&) { return false; });
    player.beforeFrame(0);
    EXPECT_FALSE(player.afterFrame());
    EXPECT_NE(player.getError().find("/no/such/dir/x.png"), std::string::npos);
}

} // namespace
