#pragma once

#include "game/app/KvoGame.h"
#include "game/ui/KDialog.h"
#include "game/ui/KLayer.h"

#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"

#include "support/FreshInstall.h"
#include "support/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

using Log = std::vector<std::string>;

inline std::string pointText(const engine::Vec2& point)
{
    return "(" + std::to_string(static_cast<int>(point.x)) + ", " + std::to_string(static_cast<int>(point.y)) + ")";
}

// What TestScreen logs for one click of the node with the tag at the point (node coordinates).
inline Log screenClick(int tag, const engine::Vec2& point)
{
    const std::string at = " at " + pointText(point);
    return {"click " + std::to_string(tag), "click " + std::to_string(tag) + at, "click node " + std::to_string(tag) + at};
}

// The logs one after the other.
inline Log operator+(Log first, const Log& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A screen with buttons that logs every call it gets.
class TestScreen : public KLayer {
public:
    static TestScreen* create(Log& log)
    {
        auto* const screen = new (std::nothrow) TestScreen(log);
        return engine::autoreleaseIfInitialised(screen, screen && screen->initWithColor({255, 255, 255, 255}));
    }

    // A registered button covering (x, y, width, height) of the screen.
    engine::Node* addButton(int buttonTag, float x, float y, float width, float height, int z = 0)
    {
        engine::Node* const button = engine::Node::create();
        button->setContentSize({width, height});
        button->setPosition(x, y);
        addChild(button, z, buttonTag);
        clickableNodes.pushBack(button);
        return button;
    }

    void onEventClick(int clickTag) override { log.push_back("click " + std::to_string(clickTag)); }
    void onEventClick(int clickTag, const engine::Vec2& point) override
    {
        log.push_back("click " + std::to_string(clickTag) + " at " + pointText(point));
    }
    void onEventClick(engine::Node* node, const engine::Vec2& point) override
    {
        log.push_back("click node " + std::to_string(node->getTag()) + " at " + pointText(point));
    }
    void onEventNotification(const std::string& notification) override { log.push_back("screen got " + notification); }
    void onBackButtonPressed() override { log.push_back("back"); }
    engine::Node* getMainButton() override { return mainButton; }

    // What Return and Space press; none by default.
    engine::Node* mainButton = nullptr;

private:
    explicit TestScreen(Log& record) : log(record) {}

    Log& log;
};

// A dialog with one button of tag 1 in the middle of its frame, its main button, logging its calls
// under its name.
class TestDialog : public KDialog {
public:
    static TestDialog* createDialog(engine::ColorLayer* layer, Log& record, const std::string& title)
    {
        auto* const dialog = new (std::nothrow) TestDialog(record, title);
        return engine::autoreleaseIfInitialised(dialog, dialog && dialog->init(layer));
    }

    using KDialog::init;
    bool init(engine::ColorLayer* layer) override
    {
        if (!KDialog::init(layer)) return false;
        button = engine::Node::create();
        button->setContentSize({200.0f, 100.0f});
        button->setAnchorPoint({0.5f, 0.5f});
        button->setPosition(frameWidth / 2.0f, frameHeight / 2.0f);
        button->setTag(1);
        frame->addChild(button);
        clickableNodes.pushBack(button);
        return true;
    }

    // The click is logged after onClick has run, so the dialog must survive what onClick does.
    void onEventClick(int clickTag) override
    {
        if (onClick) onClick(clickTag);
        log.push_back(dialogName + " click " + std::to_string(clickTag));
    }
    void onEventNotification(const std::string& notification) override { log.push_back(dialogName + " got " + notification); }
    void onDialogDidHide() override { log.push_back(dialogName + " did hide"); }
    engine::Node* getMainButton() const override { return button; }

    std::function<void(int)> onClick;

    engine::NineSliceSprite* getFrame() const { return frame; }
    engine::Node* getButton() const { return button; }

private:
    TestDialog(Log& record, std::string title) : log(record), dialogName(std::move(title)) {}

    Log& log;
    const std::string dialogName;
    engine::Node* button = nullptr;
};

// A running scene holding a TestScreen, with the game's sprite sheets registered as the splash
// would register them.
class ScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::FileUtils::getInstance().setSearchFolders({"w800"});
        for (const char* sheet : {"game1.plist", "game2.plist"}) {
            ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) << sheet;
        }
        scene = engine::Scene::create();
        screen = TestScreen::create(log);
        ASSERT_NE(screen, nullptr);
    }

    void TearDown() override
    {
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::FileUtils::getInstance().setSearchFolders({});
    }

    // Puts the screen on display, after its buttons were added.
    void enterScreen()
    {
        scene->addChild(screen);
        engine::Director::getInstance().runWithScene(scene);
        testsupport::runFrames(1);
    }

    TestDialog* openDialog(const std::string& name)
    {
        TestDialog* const dialog = TestDialog::createDialog(screen->getFadingLayer(), log, name);
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr) dialog->show();
        return dialog;
    }

    // The world location of the middle of a node.
    static engine::Vec2 middleOf(const engine::Node& node)
    {
        const engine::Size& size = node.getContentSize();
        return node.convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
    }

    testsupport::FreshInstall install;
    KvoGame& game = install.game();
    Log log;
    engine::Scene* scene = nullptr;
    TestScreen* screen = nullptr;
};
