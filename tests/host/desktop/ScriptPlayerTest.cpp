#include "host/desktop/ScriptPlayer.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyboardListener.h"
#include "engine/events/TouchListener.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using desktop::HostCommands;
using desktop::Lifecycle;
using desktop::ScriptPlayer;

// An application that notes the lifecycle calls it receives, as the frames they came before.
class RecordingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { log.push_back("background"); }
    void applicationWillEnterForeground() override { log.push_back("foreground"); }

    std::vector<std::string> log;
};

class ScriptPlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::Director& director = engine::Director::getInstance();
        engine::Scene* const scene = engine::Scene::create();
        director.runWithScene(scene);
        director.runFrame(1.0f / 60.0f);

        auto* const touches = engine::TouchListener::create();
        touches->onTouchBegan = [this](const engine::Touch& touch, engine::Event&) {
            note("began", touch);
            return true;
        };
        touches->onTouchMoved = [this](const engine::Touch& touch, engine::Event&) { note("moved", touch); };
        touches->onTouchEnded = [this](const engine::Touch& touch, engine::Event&) { note("ended", touch); };
        director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, scene);

        auto* const keys = engine::KeyboardListener::create();
        keys->onKeyPressed = [this](engine::KeyCode key, engine::Event&) {
            app.log.push_back("key down " + std::to_string(static_cast<int>(key)));
        };
        keys->onKeyReleased = [this](engine::KeyCode key, engine::Event&) {
            app.log.push_back("key up " + std::to_string(static_cast<int>(key)));
        };
        director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene);
    }

    void TearDown() override { engine::Director::getInstance().reset(); }

    void note(const char* what, const engine::Touch& touch)
    {
        app.log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(touch.getLocation().x)) + "," +
                          std::to_string(static_cast<int>(touch.getLocation().y)));
    }

    // Plays `frames` frames of the script, noting the start of each.
    void play(ScriptPlayer& player, int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            app.log.push_back("frame " + std::to_string(frame));
            player.beforeFrame(frame);
            engine::Director::getInstance().runFrame(1.0f / 60.0f);
            ASSERT_TRUE(player.afterFrame()) << player.getError();
        }
    }

    static std::vector<desktop::ScriptEvent> parse(const std::string& text, const HostCommands& commands)
    {
        const desktop::ScriptResult result = desktop::parseScript(text, commands);
        EXPECT_EQ(result.error, "");
        return result.events;
    }

    RecordingApplication app;
    Lifecycle lifecycle{app};
};

TEST_F(ScriptPlayerTest, DeliversEachEventBeforeItsFrame)
{
    HostCommands commands;
    commands.add("giveCoins", 2, [this](const std::vector<std::string>& arguments) {
        app.log.push_back("host giveCoins " + arguments[0] + " " + arguments[1]);
    });
    std::vector<std::string> screenshots;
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
    EXPECT_EQ(screenshots, (std::vector<std::string>{"five.png after frame host giveCoins share 5"}));
}

TEST_F(ScriptPlayerTest, TiltIsHeldUntilChanged)
{
    const HostCommands commands;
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
    ScriptPlayer player(parse("0 screenshot /no/such/dir/x.png\n", commands), lifecycle, commands,
                        [](const std::string&) { return false; });
    player.beforeFrame(0);
    EXPECT_FALSE(player.afterFrame());
    EXPECT_NE(player.getError().find("/no/such/dir/x.png"), std::string::npos);
}

} // namespace
