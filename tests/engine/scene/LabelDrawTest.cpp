/*
 * Draws labels into an offscreen frame and checks the lit pixels, the measured content size and
 * how often the text picture is rendered. The fixture copies a real font into the asset folder
 * before each test, and labels load it by its relative path. The drawing tests set up a label, add
 * it to a scene and examine the image that drawFrame returns. Size tests need no scene, because
 * getContentSize answers straight after a setter.
 */
#include "engine/scene/Label.h"
#include "tests/support/OffscreenFixture.h"

#include <filesystem>

using namespace engine;
using testsupport::pixelFromBottom;

namespace {

// SetUp copies the font to this path below `assets` and the labels are created with the same
// string, so both uses have to stay in step.
const char* const FONT = "fonts/label.ttf";

class LabelDrawTest : public testsupport::OffscreenFixture {
protected:
    void SetUp() override
    {
        OffscreenFixture::SetUp();
        std::filesystem::create_directories(assets / "fonts");
        // Without copy options copy_file throws when the source is absent or the target exists, so
        // these tests need the Comfortaa font installed at this path.
        std::filesystem::copy_file("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", assets / FONT);
    }

    // Columns (from the left) where the frame row holds any lit pixel.
    static std::pair<int, int> litColumns(const Image& frame, int yFromBottom)
    {
        // -1 means no lit pixel so far. A dark row returns {-1, -1}, so callers must check `first`
        // before using the pair; both columns are inclusive.
        int first = -1;
        int last = -1;
        for (int x = 0; x < frame.width; ++x) {
            const Color4B c = pixelFromBottom(frame, x, yFromBottom);
            // Alpha is left out of the sum, so an opaque black background counts as unlit while a
            // faint glyph edge counts as lit.
            if (c.r + c.g + c.b == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        return {first, last};
    }
};

} // namespace

TEST_F(LabelDrawTest, GlyphsTakeTheTextColourWhileTheNodeStaysWhite)
{
    Scene* const scene = Scene::create();
    Label* const label = Label::createWithTTF("HHH", FONT, 40);
    ASSERT_NE(label, nullptr);
    label->setTextColor({255, 0, 0, 255});
    label->setPosition(100, 100);
    scene->addChild(label);
    const Image frame = drawFrame(*scene);

    EXPECT_EQ(label->getColor(), Color3B::white());
    int fullyRed = 0;
    int lit = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const Color4B c = frame.getPixel(x, y);
            // Background pixels are skipped by their zero red. Partly covered glyph edges have a
            // red between 1 and 254: they count as lit but not as fully red, and must still carry
            // no green or blue.
            if (c.r == 0) continue;
            ++lit;
            EXPECT_EQ(c.g, 0);
            EXPECT_EQ(c.b, 0);
            if (c.r == 255) ++fullyRed;
        }
    }
    // Both bounds are loose minimums, because the exact counts depend on how the glyphs are
    // rasterised.
    EXPECT_GT(lit, 100);
    EXPECT_GT(fullyRed, 50);
}

TEST_F(LabelDrawTest, NodeColourAndOpacityMultiplyOverTheTextColour)
{
    Scene* const scene = Scene::create();
    Label* const label = Label::createWithTTF("HHH", FONT, 40);
    label->setTextColor({255, 255, 255, 255});
    // White text multiplied by this node colour keeps only its green channel, so red and blue must
    // be 0 in every pixel of the frame.
    label->setColor({0, 255, 0});
    label->setOpacity(128);
    label->setPosition(100, 100);
    scene->addChild(label);
    const Image frame = drawFrame(*scene);
    int brightest = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const Color4B c = frame.getPixel(x, y);
            EXPECT_EQ(c.r, 0);
            EXPECT_EQ(c.b, 0);
            brightest = std::max(brightest, int(c.g));
        }
    }
    // Full green at opacity 128 over black gives 255 * 128 / 255 = 128. Taking the maximum ignores
    // glyph edges, which are darker because they are only partly covered.
    EXPECT_NEAR(brightest, 128, 2);
}

TEST_F(LabelDrawTest, LinesAlignLeftCentreOrRight)
{
    struct Case {
        TextHAlignment alignment;
        int expectedShortLineMiddle; // in percent of the label width
    };
    for (const Case c : {Case{TextHAlignment::LEFT, 10}, Case{TextHAlignment::CENTER, 50}, Case{TextHAlignment::RIGHT, 90}}) {
        Scene* const scene = Scene::create();
        Label* const label = Label::createWithTTF("HHHHHHHH\nI", FONT, 24);
        label->setHorizontalAlignment(c.alignment);
        // With the anchor at the lower left, the position is the label's corner, so its columns
        // start at pixel 10 and its rows at 10 from the bottom.
        label->setAnchorPoint({0, 0});
        label->setPosition(10, 10);
        scene->addChild(label);
        const Image frame = drawFrame(*scene);
        // The label has two lines, so a quarter of its height above its bottom edge is about the
        // middle of the lower line.
        const Size size = label->getContentSize();
        // The lower line holds the short "I".
        const auto [first, last] = litColumns(frame, 10 + static_cast<int>(size.height * 0.25f));
        ASSERT_GE(first, 0);
        // Turns the middle of the lit span into a percentage of the label width, after taking off
        // the label's left edge at 10. With a width of 120 and lit columns 66 to 74, the middle is
        // 70 and the result (70 - 10) / 120 = 50 percent.
        const float middle = ((first + last) * 0.5f - 10.0f) / size.width * 100.0f;
        EXPECT_NEAR(middle, c.expectedShortLineMiddle, 10) << static_cast<int>(c.alignment);
    }
}

TEST_F(LabelDrawTest, ContentSizeFollowsTheTextLinesAndSpacing)
{
    Label* const label = Label::createWithTTF("ab", FONT, 30);
    ASSERT_NE(label, nullptr);
    const Size one = label->getContentSize();
    EXPECT_GT(one.width, 0.0f);
    label->setString("abab");
    const Size longer = label->getContentSize();
    // The bound is 1.5 and not 2 because advance widths and glyph edges need not double exactly
    // with the text.
    EXPECT_GT(longer.width, one.width * 1.5f);
    EXPECT_EQ(longer.height, one.height);
    label->setString("abab\nab");
    const Size twoLines = label->getContentSize();
    // Two lines have a single gap between them, so a spacing of -10 takes exactly 10 off the
    // height.
    label->setLineSpacing(-10);
    EXPECT_EQ(label->getContentSize().height, twoLines.height - 10);
    EXPECT_GT(twoLines.height, one.height * 1.5f);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    // The width is fixed at 60 while the height of 0 leaves it to follow the wrapped lines.
    label->setDimensions(60, 0);
    label->setString("ab ab ab ab");
    EXPECT_EQ(label->getContentSize().width, 60.0f);
    // The spacing of -10 still applies, so two wrapped lines would be 10 lower than `twoLines`.
    // Passing therefore takes at least a third line.
    EXPECT_GT(label->getContentSize().height, twoLines.height);
}

TEST_F(LabelDrawTest, OutlineSurroundsTheGlyphsInItsOwnColour)
{
    Scene* const scene = Scene::create();
    Label* const label = Label::createWithTTF("HH", FONT, 40);
    label->setTextColor({255, 0, 0, 255});
    // Taken before the outline is enabled, as the base for the width comparison.
    const Size plain = label->getContentSize();
    label->enableOutline({255, 255, 255, 255}, 3);
    // An outline of 3 widens the label on the left and on the right, hence 2 * 3 = 6.
    EXPECT_EQ(label->getContentSize().width, plain.width + 6);
    label->setPosition(100, 100);
    scene->addChild(label);
    const Image frame = drawFrame(*scene);
    int white = 0;
    int red = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const Color4B c = frame.getPixel(x, y);
            // Exact comparison counts only pixels fully covered by one colour; blends where the
            // outline meets the glyph or the background fall into neither count.
            if (c == Color4B(255, 255, 255, 255)) ++white;
            if (c == Color4B(255, 0, 0, 255)) ++red;
        }
    }
    EXPECT_GT(white, 50);
    EXPECT_GT(red, 50);
}

TEST_F(LabelDrawTest, MissingFontGivesNoLabel)
{
    // This file exists but holds no font, so loading fails at a later stage than for the missing
    // file. Both cases must give null.
    writeText("fonts/broken.ttf", "not a font");
    EXPECT_EQ(Label::createWithTTF("x", "fonts/missing.ttf", 20), nullptr);
    EXPECT_EQ(Label::createWithTTF("x", "fonts/broken.ttf", 20), nullptr);
    Label* const label = Label::create();
    // A label that already exists reports a bad font through the return value, and it must still
    // accept a good one afterwards.
    EXPECT_FALSE(label->setTTFConfig({"fonts/missing.ttf", 20, 0}));
    EXPECT_TRUE(label->setTTFConfig({FONT, 20, 0}));
}

TEST_F(LabelDrawTest, ChangesBeforeADrawRenderThePictureOnceWithTheSizeKnownBefore)
{
    // Made as the game makes its labels: created, then coloured, outlined, aligned and retexted.
    Scene* const changed = Scene::create();
    Label* const label = Label::createWithTTF("Score", FONT, 30);
    ASSERT_NE(label, nullptr);
    label->setTextColor({255, 200, 0, 255});
    label->enableOutline({0, 0, 120, 255}, 2);
    label->setHorizontalAlignment(TextHAlignment::CENTER);
    label->setString("Score 120\nBest 300");
    label->setPosition(100, 100);
    changed->addChild(label);
    const Size measured = label->getContentSize();
    // Reading the size above has already laid out the text, yet no picture may have been rendered
    // by then.
    EXPECT_EQ(label->getPictureRenderCount(), 0);
    const Image frame = drawFrame(*changed);
    EXPECT_EQ(label->getPictureRenderCount(), 1);
    EXPECT_EQ(label->getContentSize(), measured);

    // The same label made in one go draws the same pixels.
    Scene* const direct = Scene::create();
    // The third value of the font configuration equals the width given to enableOutline below, so
    // that call leaves the size unchanged.
    Label* const same = Label::createWithTTF({FONT, 30, 2}, "Score 120\nBest 300", TextHAlignment::CENTER);
    ASSERT_NE(same, nullptr);
    same->setTextColor({255, 200, 0, 255});
    same->enableOutline({0, 0, 120, 255}, 2);
    same->setPosition(100, 100);
    direct->addChild(same);
    EXPECT_EQ(same->getContentSize(), measured);
    // The whole pixel buffers are compared, so both labels need the same position, colours and
    // outline.
    EXPECT_EQ(drawFrame(*direct).rgba, frame.rgba);

    // Frames without a change reuse the picture; a colour change is drawn at the next frame.
    drawFrame(*changed);
    EXPECT_EQ(label->getPictureRenderCount(), 1);
    // Changing the colour and setting it back still makes the picture stale: the next draw renders
    // it again, once for both calls, and yields the same pixels.
    label->setTextColor({0, 255, 0, 255});
    label->setTextColor({255, 200, 0, 255});
    EXPECT_EQ(label->getPictureRenderCount(), 1);
    EXPECT_EQ(drawFrame(*changed).rgba, frame.rgba);
    EXPECT_EQ(label->getPictureRenderCount(), 2);
}
