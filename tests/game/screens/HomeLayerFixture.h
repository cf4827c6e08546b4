#pragma once

#include "game/app/KvoGame.h"
#include "game/screens/HomeLayer.h"
#include "game/ui/KDialog.h"
#include "game/ui/KLayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonNode.h"

#include "support/FreshInstall.h"
#include "support/GameSheets.h"
#include "support/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

// A white screen on the game's screen base, with its fading layer for dialogs and its back key.
class TestScreen : public KLayer {
public:
    static TestScreen* create()
    {
        auto* const screen = new (std::nothrow) TestScreen();
        return engine::autoreleaseIfInitialised(screen, screen && screen->initWithColor({255, 255, 255, 255}));
    }

protected:
    TestScreen() = default;
};

// The home screen on a fresh install, shown on a screen of a running scene, with the game's
// pictures and sprite sheets as the splash leaves them. W and H are the visible size.
class HomeLayerTest : public testing::Test {
protected:
    static constexpr float W = 800.0f;
    static constexpr float H = 1420.0f;

    void SetUp() override
    {
        engine::seedRandom(9);
        ASSERT_TRUE(testsupport::loadGameSheets());
        engine::AudioEngine::getInstance().clearEventLog();
    }

    void TearDown() override
    {
        engine::Director::getInstance().reset();
        testsupport::unloadGameSheets();
    }

    // A running scene whose screen layer shows a new home layer made in the mode.
    HomeLayer* showHome(ShowingMode mode)
    {
        engine::Scene* const scene = engine::Scene::create();
        screen = TestScreen::create();
        scene->addChild(screen);
        home = HomeLayer::create(mode);
        if (!home) return nullptr;
        home->setPlayCallback([this] {
            ++playCallbacks;
            homeHadGoneAtCallback = home->getParent() == nullptr;
        });
        home->show(screen);
        engine::Director::getInstance().runWithScene(scene);
        testsupport::runFrames(1);
        return home.get();
    }

    engine::SkeletonNode* mound(const std::string& name) const
    {
        return dynamic_cast<engine::SkeletonNode*>(home->getChildByName(name));
    }

    // Every mound, back row first.
    std::vector<engine::SkeletonNode*> mounds() const
    {
        std::vector<engine::SkeletonNode*> found;
        for (engine::Node* child : home->getChildren()) {
            if (auto* const skeleton = dynamic_cast<engine::SkeletonNode*>(child);
                skeleton != nullptr && skeleton->getChildByTag(HomeLayer::TAG_MOUND) != nullptr) {
                found.push_back(skeleton);
            }
        }
        return found;
    }

    // The wave sprites of a row, in the order they were added.
    std::vector<engine::Node*> waves(int z) const
    {
        std::vector<engine::Node*> found;
        for (engine::Node* child : home->getChildren()) {
            if (child->getTag() == HomeLayer::TAG_WAVE && child->getLocalZOrder() == z) found.push_back(child);
        }
        return found;
    }

    long hostCalls(const std::string& call) const
    {
        return std::count(host.calls.begin(), host.calls.end(), call);
    }

    long soundsStarted(const std::string& file) const
    {
        const auto& log = engine::AudioEngine::getInstance().getEventLog();
        return std::count_if(log.begin(), log.end(), [&file](const engine::AudioEvent& event) {
            return event.type == engine::AudioEvent::Type::STARTED && event.file == "sounds/" + file;
        });
    }

    // The dialog open on the screen, or null.
    KDialog* openDialog() const { return KDialog::getTopDialog(*screen->getFadingLayer()); }

    // Whether the bounce plays over the idle sway.
    static bool isBouncing(const engine::SkeletonNode& node)
    {
        const auto bounce = node.getCurrent(1);
        return bounce != nullptr && bounce->getAnimationName() == "bounce";
    }

    testsupport::FreshInstall install;
    KvoGame& game = install.game();
    testsupport::MockHostServices& host = install.host();
    TestScreen* screen = nullptr;
    engine::RefPtr<HomeLayer> home;
    int playCallbacks = 0;
    bool homeHadGoneAtCallback = false;
};
