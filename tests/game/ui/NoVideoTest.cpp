/*
 * Opens the dialog on the fading layer of the test screen, compares its frame and contents with
 * the expected layout, and closes it in both possible ways. Positions inside the frame are in the
 * frame's own coordinates, with shares of its height, 62% of the visible height, for the vertical
 * places. Opening and closing are animated, so the tests let game time pass before they look at
 * the result.
 */
#include "DialogScreenFixture.h"

#include "game/ui/NoVideo.h"

#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"

using testsupport::pressBack;
using testsupport::runSeconds;
using testsupport::tap;

namespace {

class NoVideoTest : public DialogScreenTest {
protected:
    NoVideo* openNoVideo()
    {
        // ASSERT_NE works only in functions returning void, so a failure is recorded with
        // EXPECT_NE and null is passed on for the caller to assert.
        NoVideo* const dialog = NoVideo::createDialog(screen->getFadingLayer());
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr) dialog->show();
        runSeconds(0.25);
        return dialog;
    }
};

TEST_F(NoVideoTest, TheBotOnADarkDiscAndAMessage)
{
    NoVideo* const dialog = openNoVideo();
    ASSERT_NE(dialog, nullptr);
    const engine::Node* const frame = frameOf(*dialog);
    const float frameHeight = visible.height * 0.62f;
    EXPECT_EQ(frame->getContentSize(), engine::Size(630.0f, frameHeight));
    EXPECT_EQ(frame->getColor(), engine::Color3B(40, 18, 26));

    const engine::Node* const close = frame->getChildByTag(NoVideo::TAG_CLOSE);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getPosition(), engine::Vec2(570.0f, frameHeight - 60.0f));

    const engine::Sprite* picture = nullptr;
    const engine::DrawNode* disc = nullptr;
    // The picture and the disc are found by type. The close button is passed over so that it
    // cannot be taken for either.
    for (const engine::Node* child : frame->getChildren()) {
        if (child == close) continue;
        if (const auto* const sprite = dynamic_cast<const engine::Sprite*>(child)) picture = sprite;
        if (const auto* const drawn = dynamic_cast<const engine::DrawNode*>(child)) disc = drawn;
    }
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(disc, nullptr);
    EXPECT_FLOAT_EQ(picture->getScale(), 1.12f);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(315.0f, frameHeight * 0.56f));
    // The disc lies behind the picture.
    EXPECT_LT(disc->getLocalZOrder(), picture->getLocalZOrder());

    const std::vector<const KvoLabel*> labels = labelsOf(*frame);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getString(), "no video right now.\nplease try again later!");
    EXPECT_FLOAT_EQ(labels[0]->getTTFConfig().fontSize, 50.0f);
    EXPECT_EQ(labels[0]->getTextColor(), engine::Color4B(255, 255, 255, 255));
    EXPECT_EQ(labels[0]->getPosition(), engine::Vec2(315.0f, frameHeight * 0.16f));
}

TEST_F(NoVideoTest, TheCloseButtonOrTheBackKeyClosesIt)
{
    // The second round opens a new dialog on the same fading layer, so the first must have left it
    // empty.
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "close button" : "back key");
        NoVideo* const dialog = openNoVideo();
        ASSERT_NE(dialog, nullptr);
        if (byButton) {
            const engine::Node* const frame = frameOf(*dialog);
            // The button's position is relative to the frame, while a tap needs a world location.
            tap(frame->convertToWorldSpace(frame->getChildByTag(NoVideo::TAG_CLOSE)->getPosition()));
        } else {
            pressBack();
        }
        runSeconds(0.2);
        EXPECT_TRUE(screen->getFadingLayer()->getChildren().empty());
        EXPECT_EQ(screen->getFadingLayer()->getOpacity(), 0);
        EXPECT_TRUE(log.empty());
    }
}

} // namespace
