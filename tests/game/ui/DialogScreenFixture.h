#pragma once

#include "ScreenFixture.h"

#include "game/ui/KvoLabel.h"

#include "engine/render/SpriteFrameCache.h"

#include <string>
#include <vector>

// A screen on display with the help button the dialogs look for, and the game's third sheet too.
class DialogScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("game3.plist"));
        infoButton = screen->addButton(7, 700.0f, 1300.0f, 84.0f, 84.0f);
        infoButton->setName("btn-info");
        enterScreen();
    }

    // The dialog's frame: its only child.
    static engine::Node* frameOf(const KDialog& dialog) { return dialog.getChildren().front(); }

    // The labels among the node's children.
    static std::vector<const KvoLabel*> labelsOf(const engine::Node& node)
    {
        std::vector<const KvoLabel*> labels;
        for (const engine::Node* child : node.getChildren()) {
            if (const auto* const label = dynamic_cast<const KvoLabel*>(child)) labels.push_back(label);
        }
        return labels;
    }

    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    engine::Node* infoButton = nullptr;
};
