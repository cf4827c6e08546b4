#pragma once

#include "game/gameplay/GamePlayFixture.h"
#include "game/screens/AchieveScene.h"
#include "game/ui/KvoLabel.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ListView.h"

#include <string>

// The achievements screen on a fresh install, with the game's sprite sheets registered as the
// splash registers them (as for the gameplay scene it leads back to). W and H are the visible size.
class AchieveSceneTest : public GamePlayTest {
protected:
    void SetUp() override
    {
        GamePlayTest::SetUp();
        engine::AudioEngine::getInstance().clearEventLog();
    }

    // A new achievements scene, running and entered.
    AchieveScene* showAchievements()
    {
        engine::Scene* const scene = AchieveScene::createScene();
        if (scene == nullptr) return nullptr;
        engine::Director::getInstance().runWithScene(scene);
        testsupport::runFrames(1);
        screen = dynamic_cast<AchieveScene*>(runningScreen());
        return screen;
    }

    static engine::Node* runningScreen()
    {
        const engine::Scene* const scene = engine::Director::getInstance().getRunningScene();
        if (scene == nullptr || scene->getChildrenCount() != 1) return nullptr;
        return scene->getChildren().front();
    }

    // The list item of the achievement, by its place in the list.
    engine::Node* item(std::size_t index) const { return screen->getList()->getItem(index); }

    // A text of the plate of the list item, or "" when there is none.
    std::string plateText(std::size_t index, const char* name) const
    {
        const engine::Node* const plate = item(index)->getChildByName(AchieveScene::PLATE_NAME);
        const auto* const label = plate ? dynamic_cast<const KvoLabel*>(plate->getChildByName(name)) : nullptr;
        return label ? label->getString() : "";
    }

    // The sprite frame the item's picture shows.
    const engine::SpriteFrame* pictureFrame(std::size_t index) const
    {
        const auto* const picture = dynamic_cast<const engine::Sprite*>(item(index)->getChildByName(AchieveScene::PICTURE_NAME));
        return picture ? picture->getSpriteFrame() : nullptr;
    }

    static const engine::SpriteFrame* frameNamed(const std::string& name)
    {
        return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }

    std::string statistic(const char* name) const
    {
        const auto* const label = dynamic_cast<const KvoLabel*>(screen->getContentLayer()->getChildByName(name));
        return label ? label->getString() : "";
    }

    AchieveScene* screen = nullptr;
};
