/*
 * Registers sprite frames from sheets written on the spot, then checks them by lookup, by size in
 * points and by the pixels of a rendered scene. A test first paints a picture and writes a
 * property list beside it, because loading the list also loads the picture it names, looked up in
 * the list's own folder. Sprites are then created by frame name and drawn offscreen, and pixels
 * are read back with y counted from the bottom. The frame cache and the texture cache outlive a
 * single test, so the fixture resets both afterwards.
 */
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/support/OffscreenFixture.h"

using namespace engine;
using testsupport::pixelFromBottom;

namespace {

constexpr Color4B RED{255, 0, 0, 255};
constexpr Color4B GREEN{0, 255, 0, 255};
constexpr Color4B BLUE{0, 0, 255, 255};
constexpr Color4B WHITE{255, 255, 255, 255};
constexpr Color4B BLACK{0, 0, 0, 255};

class SpriteFrameCacheTest : public testsupport::OffscreenFixture {
protected:
    void TearDown() override
    {
        // The cache is shared by the whole process, and several tests register the same names,
        // such as trimmed.png. Frames left behind could answer a lookup that the next test's own
        // sheet should satisfy.
        SpriteFrameCache::getInstance().removeSpriteFrames();
        // One test lowers the limit to 0.5. Left in place, it would make later tests store their
        // pictures reduced.
        TextureCache::getInstance().setResolutionLimit(1.0f);
        OffscreenFixture::TearDown();
    }

    // 64 x 32: "plain" at (0, 0) 20 x 10 in red; "turned", 20 x 10 as shown, stored a quarter
    // turn clockwise at (32, 0) over 10 x 20 pixels; "trimmed" at (0, 16), 10 x 10 in white.
    void writeAtlas() const
    {
        // The background is fully transparent, so sampling outside a painted block shows the
        // scene's black instead of a colour that could pass for a frame.
        Image atlas = testsupport::solidImage(64, 32, {0, 0, 0, 0});
        // Coordinates count from the top left, and nothing clips them, so a block must lie within
        // the 64 x 32 pixels.
        const auto fill = [&atlas](int left, int top, int width, int height, const Color4B& c) {
            for (int y = top; y < top + height; ++y) {
                for (int x = left; x < left + width; ++x) {
                    // Four bytes a pixel, row after row: (32, 10) starts at (10 * 64 + 32) * 4 =
                    // 2688.
                    std::uint8_t* const p = atlas.rgba.data() + (y * atlas.width + x) * 4;
                    p[0] = c.r;
                    p[1] = c.g;
                    p[2] = c.b;
                    p[3] = c.a;
                }
            }
        };
        fill(0, 0, 20, 10, RED);
        // Stored turned: its bottom left shows at the top left of the stored block, its bottom
        // right at the block's bottom left, its top left at the block's top right.
        fill(32, 0, 5, 10, RED);
        // Each quarter has its own colour, so a wrong direction of turn or a mirrored picture
        // shows up as swapped corners.
        fill(32, 10, 5, 10, GREEN);
        fill(37, 0, 5, 10, BLUE);
        // The one corner left: the shown picture's top right, stored at the block's bottom right.
        fill(37, 10, 5, 10, WHITE);
        fill(0, 16, 10, 10, WHITE);
        writePicture("sheets/atlas.png", atlas);
    }
};

// Frame sizes are given as shown, so turned.png says 20 x 10 though it covers 10 x 20 pixels of
// the atlas. The offset of trimmed.png runs from centre to centre with y upwards: (10 + 5, 10 - 5)
// puts the kept piece's centre at (15, 5) of the 20 x 20 picture. The last three entries are bad
// on purpose: outside.png would end at x = 80 on a page 64 wide, garbled.png lacks a size, and
// wrong-type.png is no dictionary.
const char* const FORMAT2_SHEET = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>plain.png</key><dict>
    <key>frame</key><string>{{0,0},{20,10}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{20,10}}</string>
    <key>sourceSize</key><string>{20,10}</string></dict>
  <key>turned.png</key><dict>
    <key>frame</key><string>{{32,0},{20,10}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><true/><key>sourceSize</key><string>{20,10}</string></dict>
  <key>trimmed.png</key><dict>
    <key>frame</key><string>{{0,16},{10,10}}</string><key>offset</key><string>{5,-5}</string>
    <key>rotated</key><false/><key>sourceSize</key><string>{20,20}</string></dict>
  <key>outside.png</key><dict>
    <key>frame</key><string>{{60,0},{20,10}}</string><key>sourceSize</key><string>{20,10}</string></dict>
  <key>garbled.png</key><dict><key>frame</key><string>{{1,2}}</string></dict>
  <key>wrong-type.png</key><string>not a dictionary</string>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>textureFileName</key><string>atlas.png</string></dict>
</dict></plist>)";

// The same data under the other set of keys. No test writes nothing.png, so the sheet loads only
// if realTextureFileName is taken before textureFileName.
const char* const FORMAT3_SHEET = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>three.png</key><dict>
    <key>aliases</key><array><string>also-three.png</string></array>
    <key>spriteOffset</key><string>{0,0}</string><key>spriteSize</key><string>{20,10}</string>
    <key>spriteSourceSize</key><string>{20,10}</string><key>textureRect</key><string>{{0,0},{20,10}}</string>
    <key>textureRotated</key><false/></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>3</integer>
  <key>realTextureFileName</key><string>atlas.png</string><key>textureFileName</key><string>nothing.png</string></dict>
</dict></plist>)";

} // namespace

TEST_F(SpriteFrameCacheTest, SheetFramesDrawTurnedAndTrimmedPicturesInPlace)
{
    writeAtlas();
    writeText("sheets/atlas.plist", FORMAT2_SHEET);
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    // Bad entries are skipped one by one: the load still succeeds, and the good frames beside them
    // are registered.
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/atlas.plist"));
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("sheets/atlas.plist"));
    EXPECT_EQ(frames.getSpriteFrameByName("outside.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("garbled.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("wrong-type.png"), nullptr);

    Scene* const scene = Scene::create();
    Sprite* const plain = Sprite::createWithSpriteFrameName("plain.png");
    Sprite* const turned = Sprite::createWithSpriteFrameName("turned.png");
    Sprite* const trimmed = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_TRUE(plain && turned && trimmed);
    // A turned frame reports its upright size, not the 10 x 20 it occupies in the atlas.
    EXPECT_EQ(turned->getContentSize(), Size(20, 10));
    // A trimmed frame reports the size before trimming, so layout is the same as with the whole
    // picture.
    EXPECT_EQ(trimmed->getContentSize(), Size(20, 20));
    plain->setPosition(50, 50);
    turned->setPosition(100, 100);
    // Enlarged so that each coloured quarter covers 40 x 20 pixels. The samples below lie 5 pixels
    // in from the corners, well away from the blended borders between colours.
    turned->setScale(4.0f);
    trimmed->setPosition(150, 150);
    for (Sprite* sprite : {plain, turned, trimmed}) scene->addChild(sprite);
    const Image frame = drawFrame(*scene);

    EXPECT_EQ(pixelFromBottom(frame, 50, 50), RED);
    // 80 x 40 around (100, 100).
    EXPECT_EQ(pixelFromBottom(frame, 65, 85), RED);
    EXPECT_EQ(pixelFromBottom(frame, 135, 85), GREEN);
    EXPECT_EQ(pixelFromBottom(frame, 65, 115), BLUE);
    EXPECT_EQ(pixelFromBottom(frame, 135, 115), WHITE);
    // The kept 10 x 10 lies in the bottom-right quarter of the 20 x 20 picture.
    EXPECT_EQ(pixelFromBottom(frame, 155, 145), WHITE);
    // The picture spans 140 to 160 both ways and the kept piece only x 150 to 160, y 140 to 150.
    // The trimmed-away rest must stay empty, not be filled by stretching the piece.
    EXPECT_EQ(pixelFromBottom(frame, 145, 155), BLACK);
    EXPECT_EQ(pixelFromBottom(frame, 145, 145), BLACK);
}

TEST_F(SpriteFrameCacheTest, NewerSheetKeysAndAliasesRegisterFrames)
{
    writeAtlas();
    writeText("sheets/three.plist", FORMAT3_SHEET);
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/three.plist"));
    SpriteFrame* const frame = frames.getSpriteFrameByName("three.png");
    ASSERT_NE(frame, nullptr);
    // An alias leads to the same frame object, not to a copy.
    EXPECT_EQ(frames.getSpriteFrameByName("also-three.png"), frame);
    EXPECT_EQ(frame->getOriginalSize(), Size(20, 10));
    // Removing a sheet must take its aliases along, or the old name would go on finding a frame of
    // a removed sheet.
    frames.removeSpriteFramesFromFile("sheets/three.plist");
    EXPECT_EQ(frames.getSpriteFrameByName("three.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("also-three.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, BrokenOrMissingSheetsRegisterNothing)
{
    writeAtlas();
    // Cut off before its closing tags, so it cannot be parsed.
    writeText("sheets/broken.plist", "<plist><dict><key>frames</key>");
    // Well formed, but the picture it names is never written, so the failure comes from the
    // texture alone.
    writeText("sheets/notexture.plist", R"(<plist><dict><key>frames</key><dict/>
        <key>metadata</key><dict><key>textureFileName</key><string>gone.png</string></dict></dict></plist>)");
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    EXPECT_FALSE(frames.addSpriteFramesWithFile("sheets/broken.plist"));
    EXPECT_FALSE(frames.addSpriteFramesWithFile("sheets/notexture.plist"));
    EXPECT_FALSE(frames.addSpriteFramesWithFile("sheets/missing.plist"));
    // Naming a picture that does exist does not rescue a list that cannot be read.
    EXPECT_FALSE(frames.addSpriteFramesWithFile("sheets/broken.plist", "sheets/atlas.png"));
    // A failed load must not be remembered as loaded.
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("sheets/broken.plist"));
}

// Frames of a sheet stored at fewer pixels keep their sizes and places in points, and a frame drawn
// from it, even enlarged by a bounce, shows nothing of its neighbour 2 pixels away on the page.
TEST_F(SpriteFrameCacheTest, AReducedSheetKeepsItsFramesSizesAndNeighbours)
{
    writeAtlas();
    writeText("sheets/atlas.plist", FORMAT2_SHEET);
    // Red fills x 2 to 21 and blue x 24 to 44, both over rows 2 to 21, with a transparent border
    // around them.
    Image pair = testsupport::solidImage(48, 24, {0, 0, 0, 0});
    for (int y = 2; y < 22; ++y) {
        for (int x = 2; x < 45; ++x) {
            std::uint8_t* const p = pair.rgba.data() + (y * pair.width + x) * 4;
            const bool left = x < 22;
            // These two columns stay transparent. At half size only one stored pixel is left
            // between the neighbours, which is where blending could carry blue into the red frame.
            if (x == 22 || x == 23) continue;
            p[0] = left ? 255 : 0;
            p[2] = left ? 0 : 255;
            p[3] = 255;
        }
    }
    writePicture("sheets/pair.png", pair);
    // Neither frame gives an offset, a rotation or a source size, so the size checked for left.png
    // below must come from its frame rectangle. The right frame is 21 wide, so its edge at x = 45
    // falls at 22.5 once halved, between two stored pixels.
    writeText("sheets/pair.plist", R"(<plist><dict><key>frames</key><dict>
        <key>left.png</key><dict><key>frame</key><string>{{2,2},{20,20}}</string></dict>
        <key>right.png</key><dict><key>frame</key><string>{{24,2},{21,20}}</string></dict></dict>
        <key>metadata</key><dict><key>textureFileName</key><string>pair.png</string></dict></dict></plist>)");

    // The frame shows half a pixel a point: pictures are kept at that density.
    Director::getInstance().setDesignResolutionSize({2.0f * FRAME_WIDTH, 2.0f * FRAME_HEIGHT});
    // Must come before the sheets are loaded, since a picture already in the cache keeps the
    // pixels it was stored with.
    TextureCache::getInstance().setResolutionLimit(0.5f);
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/atlas.plist"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/pair.plist"));
    const SpriteFrame* const trimmed = frames.getSpriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    // Half of the atlas's 64 pixels are stored, while the sizes and the offset below stay as the
    // sheet gives them.
    EXPECT_EQ(trimmed->getTexture()->getPixelsWide(), 32);
    EXPECT_EQ(trimmed->getTexture()->getContentSize(), Size(64, 32));
    EXPECT_EQ(trimmed->getRectSize(), Size(10, 10));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(20, 20));
    EXPECT_EQ(trimmed->getOffset(), Vec2(5, -5));

    Scene* const scene = Scene::create();
    Sprite* const left = Sprite::createWithSpriteFrameName("left.png");
    Sprite* const right = Sprite::createWithSpriteFrameName("right.png");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->getContentSize(), Size(20, 20));
    left->setPosition(100, 100);
    // 20 points times 1.2 is 24 points. Enlarging makes samples fall between stored pixels, where
    // a neighbour's colour could blend in.
    left->setScale(1.2f);
    right->setPosition(300, 300);
    scene->addChild(left);
    scene->addChild(right);
    const Image frame = drawFrame(*scene);
    // The left frame covers 24 x 24 points, 12 x 12 pixels around (50, 50).
    EXPECT_EQ(pixelFromBottom(frame, 50, 50), RED);
    // The 20 x 20 pixels searched hold the whole sprite, which spans 44 to 56, plus a margin of 4
    // on each side. Red and the black background both have no blue, so any blue found comes from
    // the neighbour.
    for (int y = 40; y < 60; ++y) {
        for (int x = 40; x < 60; ++x) EXPECT_EQ(pixelFromBottom(frame, x, y).b, 0) << x << "," << y;
    }
    // At (300, 300) in points the right frame lands on pixel (150, 150). Seeing it blue shows that
    // the neighbour really is on the page and the search above means something.
    EXPECT_EQ(pixelFromBottom(frame, 150, 150), BLUE);
    // Two pixels inside the left edge at 44, the colour is still full red, not faded towards the
    // transparent gap.
    EXPECT_EQ(pixelFromBottom(frame, 46, 50), RED);
    EXPECT_EQ(pixelFromBottom(frame, 39, 50), BLACK);
}
