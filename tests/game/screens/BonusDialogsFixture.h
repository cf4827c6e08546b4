#pragma once

#include "HomeLayerFixture.h"

#include "game/screens/OrbCounter.h"
#include "game/ui/KvoLabel.h"

#include "engine/scene/Sprite.h"

#include <functional>

// The bonus dialogs shown on a running screen that holds what they look for on the screens they
// are shown on: a help button named like the home screen's, and optionally the shop's orb counter.
class BonusDialogsTest : public HomeLayerTest {
protected:
    // Where the orb counter of a shop-like screen stands, in the screen's coordinates.
    static constexpr float COUNTER_X = 620.0f;
    static constexpr float COUNTER_Y = 1360.0f;

    // Puts the screen on display. The orb counter lies inside a bar node, as it may in a shop,
    // so that it is not a direct child of the screen.
    void enterScreen(bool withOrbCounter = false)
    {
        engine::Scene* const scene = engine::Scene::create();
        screen = TestScreen::create();
        scene->addChild(screen);
        help = engine::Sprite::createWithSpriteFrameName("btn-help.png");
        help->setName(HomeLayer::HELP_BUTTON_NAME);
        help->setPosition(W - 90.0f, H - 90.0f);
        screen->addChild(help, HomeLayer::Z_ORDER);
        if (withOrbCounter) {
            engine::Node* const bar = engine::Node::create();
            bar->setContentSize({W, H});
            screen->addChild(bar, HomeLayer::Z_ORDER);
            counter = engine::Sprite::createWithSpriteFrameName("orb.png");
            counter->setTag(ORB_COUNTER_TAG);
            counter->setPosition(COUNTER_X, COUNTER_Y);
            bar->addChild(counter);
        }
        engine::Director::getInstance().runWithScene(scene);
        testsupport::runFrames(1);
    }

    // Creates the dialog on the screen's fading layer and shows it, as the game's callers do.
    template <typename Dialog, typename... Args>
    Dialog* open(Args... args)
    {
        Dialog* const dialog = Dialog::createDialog(screen->getFadingLayer(), args...);
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr) dialog->show();
        testsupport::runFrames(1);
        return dialog;
    }

    template <typename Dialog>
    Dialog* openDialogAs() const
    {
        return dynamic_cast<Dialog*>(openDialog());
    }

    // The dialog's frame: its only child.
    static engine::Node& frameOf(const KDialog& dialog) { return *dialog.getChildren().front(); }

    static engine::Vec2 middleOf(const engine::Node& node)
    {
        const engine::Size& size = node.getContentSize();
        return node.convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
    }
    static void tapOn(const engine::Node& node) { testsupport::tap(middleOf(node)); }

    // Whether the sprite shows the frame of the sprite sheets.
    static bool showsPicture(const engine::Node& node, const std::string& frameName)
    {
        const auto* const sprite = dynamic_cast<const engine::Sprite*>(&node);
        return sprite != nullptr &&
               sprite->getSpriteFrame() == engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    }

    static std::string textOf(const engine::Node* node)
    {
        const auto* const label = dynamic_cast<const KvoLabel*>(node);
        return label != nullptr ? label->getString() : "<no label>";
    }

    // Runs frames and tells whether the screen stayed dimmed through all of them.
    bool staysDimmedFor(double seconds) const
    {
        bool dimmed = true;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            testsupport::runFrames(1);
            dimmed = dimmed && screen->getFadingLayer()->getOpacity() >= 100;
        }
        return dimmed;
    }

    // Opens a dialog for each way of closing it, its close button (tag 0) and the back key: it
    // shrinks away at once, and soon it is gone and the screen no longer dimmed.
    template <typename Dialog>
    void expectCloseButtonAndBackKeyClose(const std::function<Dialog*()>& openOne)
    {
        for (const bool byBackKey : {false, true}) {
            SCOPED_TRACE(byBackKey ? "back key" : "close button");
            Dialog* const dialog = openOne();
            ASSERT_NE(dialog, nullptr);
            if (byBackKey) {
                testsupport::pressBack();
            } else {
                tapOn(*frameOf(*dialog).getChildByTag(0));
            }
            EXPECT_FALSE(dialog->isVisible());
            testsupport::runSeconds(0.15);
            EXPECT_EQ(openDialog(), nullptr);
            EXPECT_EQ(screen->getFadingLayer()->getOpacity(), 0);
            engine::Director::getInstance().reset();
        }
    }

    engine::Node* help = nullptr;
    engine::Node* counter = nullptr;
};
