#include "game/app/AppDelegate.h"
#include "game/data/LevelHelper.h"
#include "game/gameplay/GamePlayScene.h"
#include "game/objects/Bot.h"

#include "engine/events/InputFeed.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/View.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

#include "support/FreshInstall.h"
#include "support/HeadlessDriver.h"
#include "support/LinkedAssets.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using engine::Director;
using engine::Vec2;

// The whole game as a player meets it on a fresh install: start-up, the splash, the home screen,
// play, the saucer bringing the bot, and the tap that launches it.
class PlayFromHomeTest : public testing::Test {
protected:
    void TearDown() override
    {
        engine::TextureCache::getInstance().waitForAsyncLoads();
        Director::getInstance().reset();
        engine::FileUtils::getInstance().setSearchFolders({});
    }

    // Frames as the headless program runs them: background picture loads finish before each.
    static void play(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            engine::TextureCache::getInstance().waitForAsyncLoads();
            testsupport::runFrames(1);
        }
    }

    static bool playUntil(const std::function<bool()>& condition, double seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (condition()) return true;
            play(1);
        }
        return condition();
    }

    static GamePlayScene* gameplay()
    {
        const engine::Scene* const scene = Director::getInstance().getRunningScene();
        if (scene == nullptr || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<GamePlayScene*>(scene->getChildren().front());
    }

    // From a fresh start to the home screen, with the daily bonus of a fresh install paid.
    void reachHome()
    {
        Director::getInstance().reset();
        engine::View::setDefaultFrameSize({540, 960});
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        ASSERT_TRUE(playUntil([] { return gameplay() != nullptr && gameplay()->getRunState() == HOME; }, 3.0));
        play(30);
        // The back key pays the daily bonus, which closes half a second later.
        testsupport::pressBack();
        play(40);
    }

    testsupport::FreshInstall install;
    AppDelegate app;
};

TEST_F(PlayFromHomeTest, FromTheHomeScreenToTheLaunch)
{
    reachHome();
    testsupport::tap(400.0f, 686.0f);
    GamePlayScene* const scene = gameplay();
    ASSERT_TRUE(playUntil([scene] { return scene->getRunState() == LOADING; }, 3.0));
    ASSERT_TRUE(playUntil([scene] { return scene->getRunState() == INTRO; }, 2.0));
    ASSERT_TRUE(playUntil([scene] { return scene->getRunState() == READY; }, 6.0));
    play(30);

    Vec2 launchVelocity;
    Bot* const bot = scene->getBot();
    const auto signal = bot->launchCallback;
    bot->launchCallback = [scene, bot, signal, &launchVelocity](const std::string& name) {
        signal(name);
        if (scene->getRunState() == PLAYING) launchVelocity = bot->getPhysicsBody()->getVelocity();
    };
    const float standingY = bot->getPositionY();
    testsupport::tap(400.0f, 700.0f);
    EXPECT_EQ(scene->getRunState(), LAUNCHING);
    ASSERT_TRUE(playUntil([scene] { return scene->getRunState() == PLAYING; }, 2.0));
    EXPECT_EQ(launchVelocity, (Vec2{0.0f, 400.0f}));
    play(10);
    EXPECT_EQ(scene->getRunState(), PLAYING);
    EXPECT_GT(bot->getPositionY(), standingY + 100.0f);
    const auto& calls = install.host().calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "keepScreenOn true"), 1);
}

// A broken level catalogue leaves nothing to climb: play tells it again and brings the home
// screen back, instead of a run of empty levels that never ends.
TEST_F(PlayFromHomeTest, WithoutALevelCatalogueTheHomeScreenComesBack)
{
    const testsupport::TempDirectory root;
    testsupport::linkBuiltAssetsWith(root, "assets", "levels/levels.json", "{broken");
    install.useAssets(root.file("assets"));
    LevelHelper::getInstance()->loadLevelsJSON();
    reachHome();
    engine::MessageBox::clearShown();
    testsupport::tap(400.0f, 686.0f);
    bool loaded = false;
    playUntil([&loaded] {
        loaded = loaded || (gameplay() != nullptr && gameplay()->getRunState() == LOADING);
        return false;
    }, 3.0);
    EXPECT_FALSE(loaded);
    ASSERT_NE(gameplay(), nullptr);
    EXPECT_EQ(gameplay()->getRunState(), HOME);
    ASSERT_FALSE(engine::MessageBox::getShown().empty());
    EXPECT_EQ(engine::MessageBox::getShown().back().title, "Error Code:100!");

    install.useAssets(std::string(SKYPLINK_BINARY_DIR) + "/assets");
    LevelHelper::getInstance()->loadLevelsJSON();
}

} // namespace
