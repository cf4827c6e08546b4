/*
 * Draws gradients, nine-slice sprites, progress bars and plain shapes into an offscreen frame and
 * compares single pixels with expected colours. Test pictures are painted in memory, written to
 * files and loaded again through the sprite classes. Probes are given from the bottom left like
 * node positions, and many lie just inside or outside an edge. Blended colours are compared with a
 * tolerance through near, solid ones exactly.
 */
#include "engine/scene/DrawNode.h"
#include "engine/scene/GradientLayer.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/ProgressBar.h"
#include "tests/support/OffscreenFixture.h"

#include <cstdlib>

using namespace engine;
using testsupport::pixelFromBottom;

namespace {

constexpr Color4B RED{255, 0, 0, 255};
constexpr Color4B GREEN{0, 255, 0, 255};
constexpr Color4B BLUE{0, 0, 255, 255};
constexpr Color4B WHITE{255, 255, 255, 255};
constexpr Color4B BLACK{0, 0, 0, 255};

class ShapeDrawTest : public testsupport::OffscreenFixture {};

// Compares red, green and blue each within the tolerance; alpha is ignored. The channels are
// subtracted as int, so a negative difference does not wrap.
bool near(const Color4B& a, const Color4B& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// 30 x 30 pixels: blue 10 x 10 corners, red edges, a green centre.
Image framedPicture()
{
    Image image = testsupport::solidImage(30, 30, GREEN);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            const bool edgeX = x < 10 || x >= 20;
            const bool edgeY = y < 10 || y >= 20;
            // Both flags set means a corner and one alone an edge: (5, 5) is blue, (5, 15) red and
            // (15, 15) green.
            const Color4B c = edgeX && edgeY ? BLUE : (edgeX || edgeY ? RED : GREEN);
            // Rows follow each other without padding, four bytes a pixel, so pixel (2, 1) starts
            // at byte (30 + 2) * 4 = 128.
            std::uint8_t* const p = image.rgba.data() + (y * 30 + x) * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return image;
}

} // namespace

TEST_F(ShapeDrawTest, GradientRunsFromStartToEndAlongItsVector)
{
    Scene* const scene = Scene::create();
    GradientLayer* const up = GradientLayer::create({255, 0, 0, 255}, {0, 0, 255, 255}, {0, 1});
    up->setContentSize({100, 200});
    // The vector points left, so the start colour lies at the right edge, x = 199, and the end
    // colour at x = 100.
    GradientLayer* const left = GradientLayer::create({0, 255, 0, 255}, {255, 255, 255, 255}, {-1, 0});
    left->setContentSize({100, 200});
    left->setPosition(100, 0);
    scene->addChild(up);
    scene->addChild(left);
    const Image frame = drawFrame(*scene);
    EXPECT_TRUE(near(pixelFromBottom(frame, 50, 0), RED, 2));
    EXPECT_TRUE(near(pixelFromBottom(frame, 50, 199), BLUE, 2));
    // Halfway up, red and blue each contribute about half.
    EXPECT_TRUE(near(pixelFromBottom(frame, 50, 100), Color4B(128, 0, 128, 255), 3));
    EXPECT_TRUE(near(pixelFromBottom(frame, 199, 100), GREEN, 3));
    EXPECT_TRUE(near(pixelFromBottom(frame, 100, 100), WHITE, 3));
}

TEST_F(ShapeDrawTest, GradientAlphaAndNodeOpacityBlendOverWhatIsBelow)
{
    Scene* const scene = Scene::create();
    scene->addChild(ColorLayer::create(WHITE));
    GradientLayer* const sky = GradientLayer::create({0, 0, 0, 255}, {0, 0, 0, 0}, {0, 1});
    sky->setOpacity(128);
    scene->addChild(sky);
    const Image frame = drawFrame(*scene);
    // At the bottom the black has alpha 255, cut to 128 by the node opacity, so white falls to 255
    // - 128 = 127. At the top the gradient's own alpha is 0 and the white stays.
    EXPECT_TRUE(near(pixelFromBottom(frame, 100, 0), Color4B(127, 127, 127, 255), 2));
    EXPECT_TRUE(near(pixelFromBottom(frame, 100, 199), WHITE, 2));
}

TEST_F(ShapeDrawTest, NineSliceKeepsItsCornersAtEverySize)
{
    const std::string file = writePicture("frame.png", framedPicture());
    Scene* const scene = Scene::create();
    // The insets match the 10 pixel border painted by framedPicture.
    NineSliceSprite* const large = NineSliceSprite::create(file, {10, 10, 10, 10});
    ASSERT_NE(large, nullptr);
    large->setPreferredSize({90, 60});
    large->setAnchorPoint({0, 0});
    large->setPosition(10, 10);
    NineSliceSprite* const small = NineSliceSprite::create(file, {10, 10, 10, 10});
    // Two corners of 10 do not fit into 12, so they have to shrink. The probes at offsets 2 and 9
    // must then all find corner blue.
    small->setPreferredSize({12, 12});
    small->setAnchorPoint({0, 0});
    small->setPosition(150, 150);
    scene->addChild(large);
    scene->addChild(small);
    const Image frame = drawFrame(*scene);

    struct Probe {
        int x, y;
        Color4B expected;
    };
    // Each probe is the sprite's position plus an offset. In the 90 x 60 sprite the green centre
    // runs from 10 to 79 across and 10 to 49 up, so (15, 15) and (75, 45) sit near its opposite
    // corners. The small sprite ends at x = 161, which leaves 163 black.
    const Probe probes[] = {
        {10 + 4, 10 + 4, BLUE},   {10 + 85, 10 + 55, BLUE}, {10 + 4, 10 + 55, BLUE}, {10 + 85, 10 + 4, BLUE},
        {10 + 45, 10 + 4, RED},   {10 + 4, 10 + 30, RED},   {10 + 45, 10 + 55, RED}, {10 + 45, 10 + 30, GREEN},
        {10 + 15, 10 + 15, GREEN}, {10 + 75, 10 + 45, GREEN}, {150 + 2, 150 + 2, BLUE}, {150 + 9, 150 + 9, BLUE},
        {150 + 2, 150 + 9, BLUE}, {163, 150, BLACK},
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(pixelFromBottom(frame, probe.x, probe.y), probe.expected) << "at " << probe.x << ", " << probe.y;
    }
}

TEST_F(ShapeDrawTest, NineSliceTakesTheNodeColour)
{
    const std::string file = writePicture("white.png", testsupport::solidImage(30, 30, WHITE));
    Scene* const scene = Scene::create();
    NineSliceSprite* const plate = NineSliceSprite::create(file);
    plate->setPreferredSize({100, 100});
    // The picture is white, so multiplying by the node colour gives exactly that colour.
    plate->setColor({57, 21, 32});
    plate->setPosition(100, 100);
    scene->addChild(plate);
    const Image frame = drawFrame(*scene);
    EXPECT_EQ(pixelFromBottom(frame, 100, 100), Color4B(57, 21, 32, 255));
    // The plate is centred on (100, 100) and 100 wide, so it covers 50 to 149: 52 is inside and 48
    // outside.
    EXPECT_EQ(pixelFromBottom(frame, 52, 52), Color4B(57, 21, 32, 255));
    EXPECT_EQ(pixelFromBottom(frame, 48, 100), BLACK);
}

TEST_F(ShapeDrawTest, ProgressBarShowsItsPercentageFromTheMidpoint)
{
    const std::string file = writePicture("bar.png", testsupport::solidImage(100, 20, WHITE));
    Scene* const scene = Scene::create();
    struct Case {
        Vec2 midpoint;
        float percentage;
        float y;
        int firstLit, lastLit;
    };
    // Each bar is 100 wide and centred on x = 100, covering 50 to 149. A quarter from the left is
    // 50 to 74, a quarter from the right 125 to 149, and half around the middle 75 to 124.
    const Case cases[] = {
        {{0, 0}, 25.0f, 30.0f, 50, 74},
        {{1, 0}, 25.0f, 80.0f, 125, 149},
        {{0.5f, 0}, 50.0f, 130.0f, 75, 124},
    };
    for (const Case& c : cases) {
        ProgressBar* const bar = ProgressBar::create(Sprite::create(file));
        ASSERT_NE(bar, nullptr);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate({1, 0});
        bar->setPercentage(c.percentage);
        bar->setPosition(100, c.y);
        scene->addChild(bar);
    }
    const Image frame = drawFrame(*scene);
    for (const Case& c : cases) {
        const int y = static_cast<int>(c.y);
        EXPECT_EQ(pixelFromBottom(frame, c.firstLit, y), WHITE) << c.midpoint.x;
        EXPECT_EQ(pixelFromBottom(frame, c.lastLit, y), WHITE) << c.midpoint.x;
        // Checking the neighbours of the first and last lit columns pins both ends to the exact
        // pixel.
        EXPECT_EQ(pixelFromBottom(frame, c.firstLit - 1, y), BLACK) << c.midpoint.x;
        EXPECT_EQ(pixelFromBottom(frame, c.lastLit + 1, y), BLACK) << c.midpoint.x;
    }
}

TEST_F(ShapeDrawTest, ProgressBarClampsItsPercentage)
{
    // Nothing is drawn here, so a sprite without a texture is enough.
    ProgressBar* const bar = ProgressBar::create(Sprite::create());
    ASSERT_NE(bar, nullptr);
    bar->setPercentage(140.0f);
    EXPECT_EQ(bar->getPercentage(), 100.0f);
    bar->setPercentage(-3.0f);
    EXPECT_EQ(bar->getPercentage(), 0.0f);
    EXPECT_EQ(ProgressBar::create(nullptr), nullptr);
}

TEST_F(ShapeDrawTest, DrawNodeFillsACircleInsideItsBorder)
{
    Scene* const scene = Scene::create();
    DrawNode* const dot = DrawNode::create();
    // The border lies outside the radius: the fill reaches 40 from the centre and the blue ring
    // goes on to 50. That makes 37 red, 45 blue and 52 black.
    dot->drawFilledCircle({100, 100}, 40, Color4F(1, 0, 0, 1), 10, Color4F(0, 0, 1, 1));
    dot->drawSolidRect({0, 0}, {20, 20}, Color4F(0, 1, 0, 1));
    scene->addChild(dot);
    const Image frame = drawFrame(*scene);
    EXPECT_EQ(pixelFromBottom(frame, 100, 100), RED);
    EXPECT_EQ(pixelFromBottom(frame, 100, 137), RED);
    EXPECT_EQ(pixelFromBottom(frame, 100, 145), BLUE);
    EXPECT_EQ(pixelFromBottom(frame, 55, 100), BLUE);
    EXPECT_EQ(pixelFromBottom(frame, 100, 152), BLACK);
    // The middle of this pixel is 35.5 * 1.414 = 50.2 from the centre, just past the ring but
    // inside its bounding square, so a square shape would fail here.
    EXPECT_EQ(pixelFromBottom(frame, 135, 135), BLACK);
    EXPECT_EQ(pixelFromBottom(frame, 10, 10), GREEN);
}
