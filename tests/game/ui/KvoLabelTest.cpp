/*
 * Checks the text label in two ways: by its properties, and by drawing it offscreen and reading
 * the pixels back. The first fixture puts the font file into the test's assets folder, which label
 * creation depends on. The second builds on it, hangs the label on a button in a running scene and
 * watches the font size adapt to the room there. Creation may give null, so the tests that go on
 * to use a label assert it first.
 */
#include "game/ui/KvoLabel.h"

#include "engine/scene/Scene.h"

#include "support/OffscreenFixture.h"

#include <filesystem>

using engine::Color4B;
using engine::Image;
using testsupport::pixelFromBottom;

namespace {

class KvoLabelTest : public testsupport::OffscreenFixture {
protected:
    void SetUp() override
    {
        OffscreenFixture::SetUp();
        // copy_file does not create missing folders, so the fonts folder has to exist before the
        // copy.
        std::filesystem::create_directories(assets / "fonts");
        std::filesystem::copy_file(std::string(SKYPLINK_BINARY_DIR) + "/assets/" + KvoLabel::FONT_FILE,
                                   assets / KvoLabel::FONT_FILE);
    }
};

TEST_F(KvoLabelTest, ANewTrueTypeLabelShowsTheTextInTheGameFontWithCentredLines)
{
    KvoLabel* const label = KvoLabel::create("HHHHHHHH\nI", 24.0f, LABEL_TYPE_NEW_TTF);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "HHHHHHHH\nI");
    EXPECT_EQ(label->getLabelType(), LABEL_TYPE_NEW_TTF);
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "fonts/MuseoSansRounded-1000.ttf");
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 24.0f);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::TOP);

    engine::Scene* const scene = engine::Scene::create();
    label->setAnchorPoint({0.0f, 0.0f});
    label->setPosition(10.0f, 10.0f);
    scene->addChild(label);
    const Image frame = drawFrame(*scene);
    // The short lower line sits in the middle of the label.
    const int row = 10 + static_cast<int>(label->getContentSize().height * 0.25f);
    // The first and last lit columns of the row; -1 means nothing lit was found, which the
    // assertion after the loop catches.
    int first = -1;
    int last = -1;
    for (int x = 0; x < frame.width; ++x) {
        const Color4B c = pixelFromBottom(frame, x, row);
        if (c.r + c.g + c.b == 0) continue;
        if (first < 0) first = x;
        last = x;
    }
    ASSERT_GE(first, 0);
    // The middle of the lit columns as a share of the label's width, less the label's own x of 10.
    // With a width of 200 and columns 105 to 115 lit, (110 - 10) / 200 = 0.5.
    const float middle = ((static_cast<float>(first + last)) * 0.5f - 10.0f) / label->getContentSize().width;
    EXPECT_NEAR(middle, 0.5f, 0.1f);
}

TEST_F(KvoLabelTest, OnlyTheNewKindOfLabelIsMade)
{
    EXPECT_EQ(KvoLabel::create("x", 20.0f, LABEL_TYPE_OLD_TTF), nullptr);
    EXPECT_EQ(KvoLabel::create("x", 20.0f, static_cast<LABEL_TYPE>(7)), nullptr);
}

TEST_F(KvoLabelTest, NoLabelWithoutTheFontFile)
{
    std::filesystem::remove(assets / KvoLabel::FONT_FILE);
    EXPECT_EQ(KvoLabel::create("x", 20.0f, LABEL_TYPE_NEW_TTF), nullptr);
}

TEST_F(KvoLabelTest, SetColorPaintsTheGlyphsOpaqueAndLeavesTheNodeAlone)
{
    KvoLabel* const label = KvoLabel::create("HHH", 40.0f, LABEL_TYPE_NEW_TTF);
    ASSERT_NE(label, nullptr);
    // Blue with alpha 60 is set first so that setColor has both a colour and an alpha to replace.
    label->setTextColor({0, 0, 255, 60});
    label->setColor(255, 0, 0);
    EXPECT_EQ(label->getTextColor(), Color4B(255, 0, 0, 255));
    EXPECT_EQ(label->getColor(), engine::Color3B::white());
    EXPECT_EQ(label->getOpacity(), 255);

    engine::Scene* const scene = engine::Scene::create();
    label->setPosition(100.0f, 100.0f);
    scene->addChild(label);
    const Image frame = drawFrame(*scene);
    int fullyRed = 0;
    // Green and blue must be 0 in the whole frame, so no trace of the earlier blue may remain.
    // Glyph edges can be a darker red, so full red is counted rather than demanded.
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const Color4B c = frame.getPixel(x, y);
            EXPECT_EQ(c.g, 0);
            EXPECT_EQ(c.b, 0);
            if (c.r == 255) ++fullyRed;
        }
    }
    EXPECT_GT(fullyRed, 50);
}

} // namespace

// A caption on a button 200 points wide, its anchor a quarter in from the left: it may reach 50
// points to its left less the side margin, so it has twice that of width around the anchor.
class KvoLabelFitTest : public KvoLabelTest {
protected:
    // Gives null when the label cannot be made. The label gets its position before its parent, and
    // one frame is run with the scene before the label is handed out.
    KvoLabel* captionOnButton(const std::string& text)
    {
        engine::Scene* const scene = engine::Scene::create();
        engine::Node* const button = engine::Node::create();
        button->setContentSize({200.0f, 60.0f});
        scene->addChild(button);
        KvoLabel* const label = KvoLabel::create(text, 30.0f, LABEL_TYPE_NEW_TTF);
        if (label == nullptr) return nullptr;
        label->setPosition(50.0f, 30.0f);
        button->addChild(label);
        engine::Director::getInstance().runWithScene(scene);
        engine::Director::getInstance().runFrame(1.0f / 60.0f);
        return label;
    }
};

TEST_F(KvoLabelFitTest, ATextThatFitsKeepsTheChosenSize)
{
    KvoLabel* const label = captionOnButton("ok");
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 30.0f);
    EXPECT_FLOAT_EQ(label->getChosenSize(), 30.0f);
}

TEST_F(KvoLabelFitTest, ATooWideTextShrinksIntoItsRoomAndGrowsBackForAShortOne)
{
    KvoLabel* const label = captionOnButton("tragen");
    ASSERT_NE(label, nullptr);
    EXPECT_LT(label->getTTFConfig().fontSize, 30.0f);
    EXPECT_GE(label->getTTFConfig().fontSize, 30.0f * KvoLabel::MIN_FIT_SHARE);
    // The margin is a share of the chosen size 30, not of the shrunken one. A share of 0.2, for
    // example, would leave 2 * (50 - 6) = 88 points.
    const float room = 2.0f * (50.0f - 30.0f * KvoLabel::SIDE_MARGIN_SHARE);
    EXPECT_LE(label->getContentSize().width, room);
    EXPECT_GT(label->getContentSize().width, room * 0.85f);

    // No frame runs between the new text and the check, so the size must be right at once.
    label->setString("ok");
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 30.0f);
}

TEST_F(KvoLabelFitTest, ShrinkingStopsWhereTheTextWouldBeTooSmallToRead)
{
    KvoLabel* const label = captionOnButton("a caption far too long for any button");
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 30.0f * KvoLabel::MIN_FIT_SHARE);
    EXPECT_GT(label->getContentSize().width, 100.0f);
}

TEST_F(KvoLabelFitTest, ALabelOutsideItsParentIsLeftAsItIs)
{
    // Starts empty so that the long text arrives after the move. At y -40 the label lies below the
    // button, whose height runs from 0 to 60.
    KvoLabel* const label = captionOnButton("");
    ASSERT_NE(label, nullptr);
    label->setPosition(50.0f, -40.0f);
    label->setString("a caption far too long for any button");
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 30.0f);
}
