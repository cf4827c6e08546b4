#pragma once

#include "game/app/KvoGame.h"
#include "game/gameplay/GamePlayScene.h"
#include "game/objects/Bot.h"

#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"

#include "support/FreshInstall.h"
#include "support/GameSheets.h"
#include "support/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The gameplay scene on a fresh install, with the game's sprite sheets registered as the splash
// registers them. W and H are the visible size.
class GamePlayTest : public testing::Test {
protected:
    static constexpr float W = 800.0f;
    static constexpr float H = 1420.0f;

    void SetUp() override
    {
        ASSERT_TRUE(testsupport::loadGameSheets());
    }

    void TearDown() override
    {
        engine::Director::getInstance().reset();
        testsupport::unloadGameSheets();
    }

    // Runs a new gameplay scene entered in the mode.
    GamePlayScene* enter(ShowingMode mode)
    {
        engine::Director::getInstance().runWithScene(GamePlayScene::createScene(mode));
        testsupport::runFrames(1);
        return running();
    }

    // The gameplay layer of the running scene, or null.
    static GamePlayScene* running()
    {
        const engine::Scene* const scene = engine::Director::getInstance().getRunningScene();
        if (scene == nullptr || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<GamePlayScene*>(scene->getChildren().front());
    }

    // A run under way, the way the player gets there: the bot on the mound, a tap, the launch.
    static void startPlaying(GamePlayScene& scene)
    {
        scene.loadBot();
        scene.setRunState(READY);
        testsupport::tap(W / 2.0f, H / 2.0f);
        scene.getBot()->launchCallback("start-play");
        ASSERT_EQ(scene.getRunState(), PLAYING);
    }

    testsupport::FreshInstall install;
    KvoGame& game = install.game();
    testsupport::MockHostServices& host = install.host();
};
