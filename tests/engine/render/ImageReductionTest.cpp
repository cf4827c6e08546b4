#include "engine/render/ImageReduction.h"
#include "tests/support/OffscreenFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

constexpr Color4B RED{255, 0, 0, 255};
constexpr Color4B BLUE{0, 0, 255, 255};
constexpr Color4B CLEAR{0, 0, 0, 0};

void fill(Image& image, int left, int top, int width, int height, const Color4B& c)
{
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            std::uint8_t* const p = image.rgba.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
}

} // namespace

TEST(ImageReductionTest, StoresThePictureAtTheFewestPixelsThatKeepTheShare)
{
    struct Case {
        int width, height;
        float resolution, share;
        int reducedWidth, reducedHeight;
    };
    const Case cases[] = {
        {1600, 1040, 1.0f, 0.675f, 1080, 702}, // a whole number stays whole
        {2048, 2176, 1.0f, 1920.0f / 1420.0f / 2.0f, 1385, 1472},
        {101, 3, 1.0f, 0.5f, 51, 2},           // part of a pixel takes a whole one
        {820, 1100, 0.5f, 0.676f, 820, 1100},  // a soft picture stored at less already
        {820, 1100, 0.5f, 0.25f, 410, 550},
        {64, 64, 1.0f, 1.0f, 64, 64},
        {64, 64, 1.0f, 0.001f, 1, 1},
    };
    for (const Case& c : cases) {
        Image picture = testsupport::solidImage(c.width, c.height, RED);
        picture.resolution = c.resolution;
        const Image reduced = reduceToResolution(picture, c.share);
        EXPECT_EQ(reduced.width, c.reducedWidth) << c.width << "x" << c.height << " at " << c.share;
        EXPECT_EQ(reduced.height, c.reducedHeight) << c.width << "x" << c.height << " at " << c.share;
        EXPECT_TRUE(reduced.isValid());
        EXPECT_EQ(reduced.resolution, c.resolution);
        EXPECT_EQ(reduced.getFileWidth(), c.width);
        EXPECT_EQ(reduced.getFileHeight(), c.height);
        // A second reduction to the same share counts from the file: nothing changes.
        EXPECT_EQ(reduceToResolution(reduced, c.share).width, c.reducedWidth);
    }
}

TEST(ImageReductionTest, EachPixelIsTheCoveredAverageWithColoursWeightedByOpacity)
{
    // Three pixels into two: each new pixel covers one and a half old ones.
    Image row = testsupport::solidImage(3, 1, CLEAR);
    fill(row, 0, 0, 1, 1, {0, 0, 0, 255});
    fill(row, 1, 0, 1, 1, {90, 90, 90, 255});
    fill(row, 2, 0, 1, 1, {255, 255, 255, 255});
    const Image two = reduceImage(row, 2, 1);
    EXPECT_EQ(two.getPixel(0, 0), (Color4B{30, 30, 30, 255}));
    EXPECT_EQ(two.getPixel(1, 0), (Color4B{200, 200, 200, 255}));

    // Red beside transparent black turns half transparent red, not dark red; green beside nothing
    // but transparency keeps its colour, and a fully transparent stretch keeps its own.
    Image edge = testsupport::solidImage(4, 2, {0, 0, 0, 0});
    fill(edge, 0, 0, 1, 2, RED);
    fill(edge, 2, 0, 2, 2, {0, 200, 0, 0});
    const Image halves = reduceImage(edge, 2, 1);
    EXPECT_EQ(halves.getPixel(0, 0), (Color4B{255, 0, 0, 128}));
    EXPECT_EQ(halves.getPixel(1, 0), (Color4B{0, 200, 0, 0}));
    EXPECT_FALSE(reduceImage(edge, 5, 1).isValid());
}

TEST(ImageReductionTest, ASheetFrameKeepsClearOfItsNeighbourAtTheSmallestShares)
{
    // Two frames of a sheet page, apart by the sheets' padding of 2 pixels (w800; w1600 pages
    // have 4): every stored pixel that the red frame's rectangle touches stays free of the blue.
    Image page = testsupport::solidImage(64, 32, CLEAR);
    fill(page, 2, 2, 23, 20, RED);
    fill(page, 27, 2, 20, 20, BLUE);
    for (const float share : {0.9f, 0.676f, 0.6f, 0.5f}) {
        const Image reduced = reduceToResolution(page, share);
        const float across = static_cast<float>(reduced.width) / static_cast<float>(page.width);
        const float down = static_cast<float>(reduced.height) / static_cast<float>(page.height);
        const int left = static_cast<int>(std::floor(2.0f * across));
        const int right = static_cast<int>(std::ceil(25.0f * across));
        const int top = static_cast<int>(std::floor(2.0f * down));
        const int bottom = static_cast<int>(std::ceil(22.0f * down));
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const Color4B c = reduced.getPixel(x, y);
                EXPECT_EQ(c.b, 0) << "at " << x << "," << y << " for " << share;
                if (x > left && x < right - 1 && y > top && y < bottom - 1) {
                    EXPECT_EQ(c, RED);
                }
            }
        }
    }
}
