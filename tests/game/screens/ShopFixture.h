#pragma once

#include "game/app/KvoGame.h"
#include "game/screens/ShopAction.h"
#include "game/screens/ShopScene.h"
#include "game/ui/KDialog.h"
#include "game/ui/KvoLabel.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/TouchableImage.h"

#include "support/FreshInstall.h"
#include "support/GameSheets.h"
#include "support/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// The shop on a fresh install with the game's built assets and sprite sheets, as the splash leaves
// them, on the 800 x 1420 design screen.
class ShopTest : public testing::Test {
protected:
    static constexpr float W = 800.0f;
    static constexpr float H = 1420.0f;
    // Seconds after which every pop-in and closing animation is over.
    static constexpr double SETTLE = 0.4;

    void SetUp() override
    {
        engine::seedRandom(5);
        ASSERT_TRUE(testsupport::loadGameSheets());
        engine::AudioEngine::getInstance().clearEventLog();
    }

    void TearDown() override
    {
        engine::Director::getInstance().reset();
        testsupport::unloadGameSheets();
    }

    // The shop as the running scene, its entrance over.
    ShopScene* openShop()
    {
        engine::Director::getInstance().runWithScene(ShopScene::createScene());
        testsupport::runSeconds(SETTLE);
        return runningShop();
    }

    // The screen of the running scene when it is the shop, or null.
    static ShopScene* runningShop() { return runningScreen<ShopScene>(); }

    template <typename Screen>
    static Screen* runningScreen()
    {
        const engine::Scene* const scene = engine::Director::getInstance().getRunningScene();
        if (scene == nullptr || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<Screen*>(scene->getChildren().front());
    }

    // The world location of the middle of a node.
    static engine::Vec2 middleOf(const engine::Node& node)
    {
        const engine::Size& size = node.getContentSize();
        return node.convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
    }

    static void tapOn(const engine::Node* node)
    {
        ASSERT_NE(node, nullptr);
        testsupport::tap(middleOf(*node));
    }

    // Taps the item's frame and waits for the popup's pop-in.
    ShopAction* openItem(const std::string& itemId)
    {
        ShopScene* const shop = runningShop();
        if (shop == nullptr) return nullptr;
        tapOn(shop->getItemFrame(itemId));
        testsupport::runSeconds(SETTLE);
        return shop->getPopup();
    }

    static std::string equipCaption(const ShopAction& popup)
    {
        const auto* const caption = dynamic_cast<const KvoLabel*>(popup.getEquipButton()->getChildByName("title"));
        return caption != nullptr ? caption->getString() : "";
    }

    // The dialog open on the shop's fading layer, or null.
    static KDialog* openDialog(const ShopScene& shop) { return KDialog::getTopDialog(*shop.getFadingLayer()); }

    static long soundsStarted(const std::string& file)
    {
        const auto& log = engine::AudioEngine::getInstance().getEventLog();
        return std::count_if(log.begin(), log.end(), [&file](const engine::AudioEvent& event) {
            return event.type == engine::AudioEvent::Type::STARTED && event.file == "sounds/" + file;
        });
    }

    long hostCalls(const std::string& call) const { return std::count(host.calls.begin(), host.calls.end(), call); }

    // Whether the sprite shows the frame of that name from the sheets.
    static bool shows(const engine::Node* node, const std::string& frameName)
    {
        const auto* const sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite != nullptr && sprite->getSpriteFrame() != nullptr &&
               sprite->getSpriteFrame() == engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    }

    testsupport::FreshInstall install;
    KvoGame& game = install.game();
    testsupport::MockHostServices& host = install.host();
};
