#include "TestSkeleton.h"

#include "engine/render/TextureCache.h"
#include "engine/skeleton/RegionQuad.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/support/OffscreenFixture.h"

#include <cmath>
#include <filesystem>

using namespace engine;
using testsupport::pixelFromBottom;

namespace {

constexpr Color4B BLACK{0, 0, 0, 255};

class SkeletonDrawTest : public testsupport::OffscreenFixture {
protected:
    SkeletonNode* addSkeleton(Scene& scene)
    {
        SkeletonNode* const skeleton =
            SkeletonNode::create(testskeleton::skelFile(), testskeleton::atlasFile(), 1.0f);
        EXPECT_NE(skeleton, nullptr);
        skeleton->setPosition(100, 20);
        scene.addChild(skeleton);
        return skeleton;
    }
};

bool near(const Color4B& a, const Color4B& b)
{
    const auto close = [](int x, int y) { return x - y <= 3 && y - x <= 3; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

} // namespace

TEST(RegionQuadTest, TrimmedAndRotatedRegionsMapOntoTheirPageRectangles)
{
    SkeletonAttachment attachment;
    attachment.width = 64;
    attachment.height = 32;
    // 24 x 12 kept of a 32 x 16 picture, 4 from the left and 2 from the bottom; stored turned.
    const AtlasRegion region{10, 20, 24, 12, true, 4, 2, 32, 16};
    const RegionQuad quad = makeRegionQuad(attachment, region, 100, 100);
    EXPECT_EQ(quad.positions[0], (Vec2{-24, -12}));
    EXPECT_EQ(quad.positions[3], (Vec2{24, 12}));
    // The picture's bottom-left corner is stored at the page rectangle's top-left, its top-left at
    // the top-right: the rectangle covers 12 x 24 pixels from (10, 20).
    EXPECT_EQ(quad.texCoords[0], (Vec2{0.10f, 0.20f}));
    EXPECT_EQ(quad.texCoords[2], (Vec2{0.22f, 0.20f}));
    EXPECT_EQ(quad.texCoords[1], (Vec2{0.10f, 0.44f}));
}

// Also from a page stored at half its pixels, which maps every region onto the same place.
TEST_F(SkeletonDrawTest, SetupPoseDrawsEachRegionWhereItsBoneIs)
{
    const std::shared_ptr<const SkeletonAtlas> atlas = SkeletonAtlas::loadFromFile(testskeleton::atlasFile());
    ASSERT_NE(atlas, nullptr);
    TextureCache& textures = TextureCache::getInstance();
    for (const float resolutionLimit : {1.0f, 0.5f}) {
        SCOPED_TRACE(resolutionLimit);
        textures.removeAllTextures();
        textures.setResolutionLimit(resolutionLimit);
        Scene* const scene = Scene::create();
        addSkeleton(*scene);
        textures.setResolutionLimit(1.0f);
        const Texture* const page = textures.getTextureForKey(atlas->getPageFile());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getPixelsWide(), static_cast<int>(std::ceil(atlas->getPageWidth() * resolutionLimit)));
        const Image frame = drawFrame(*scene);
        // The body: blue inside a white frame, at three quarters of its slot's opacity over black.
        EXPECT_TRUE(near(pixelFromBottom(frame, 100, 60), Color4B(30, 68, 165, 255)));
        EXPECT_TRUE(near(pixelFromBottom(frame, 61, 60), Color4B(191, 191, 191, 255)));
        // The arm hangs from (150, 70): green at its root, red at its tip (a region stored turned).
        EXPECT_TRUE(near(pixelFromBottom(frame, 150, 62), Color4B(40, 200, 60, 255)));
        EXPECT_TRUE(near(pixelFromBottom(frame, 150, 36), Color4B(230, 40, 40, 255)));
        EXPECT_EQ(pixelFromBottom(frame, 150, 26), BLACK);
        // The hat, trimmed, on the head bone that doubles it: yellow from 76 to 124 across.
        EXPECT_TRUE(near(pixelFromBottom(frame, 80, 118), Color4B(250, 210, 40, 255)));
        EXPECT_EQ(pixelFromBottom(frame, 72, 118), BLACK);
    }
}

TEST_F(SkeletonDrawTest, NodeColourOpacityAndSkinReachThePixels)
{
    Scene* const scene = Scene::create();
    SkeletonNode* const skeleton = addSkeleton(*scene);
    skeleton->setColor({255, 0, 0});
    EXPECT_TRUE(near(pixelFromBottom(drawFrame(*scene), 80, 118), Color4B(250, 0, 0, 255)));

    skeleton->setColor({255, 255, 255});
    skeleton->setSkin("chef");
    // The chef's hat is 32 x 32 on the doubled head: white above its dark band.
    EXPECT_TRUE(near(pixelFromBottom(drawFrame(*scene), 72, 140), Color4B(250, 250, 250, 255)));

    skeleton->setOpacity(0);
    EXPECT_EQ(pixelFromBottom(drawFrame(*scene), 100, 60), BLACK);
}

TEST_F(SkeletonDrawTest, MidAnimationFrame)
{
    Scene* const scene = Scene::create();
    Director& director = Director::getInstance();
    director.runWithScene(scene);
    SkeletonNode* const skeleton = addSkeleton(*scene);
    skeleton->setAnimation(0, "idle", true);
    skeleton->setAnimation(1, "launch", false);
    for (int i = 0; i < 24; ++i) {
        director.runFrame(1.0f / 60.0f); // 0.4 s
    }
    const Image frame = renderer->readFrame();
    // The arm has turned 72 degrees of its half turn: it points down and to the left now, so its
    // old place is empty.
    EXPECT_EQ(pixelFromBottom(frame, 150, 36), BLACK);
    const std::filesystem::path shots = std::filesystem::path(SKYPLINK_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(frame.savePng((shots / "skeleton-mid-animation.png").string()));
}

TEST_F(SkeletonDrawTest, SkeletonsOffTheFrameSkipTheirPoseAndShowTheRightOneWhenBack)
{
    Scene* const scene = Scene::create();
    Director& director = Director::getInstance();
    director.runWithScene(scene);
    SkeletonNode* const away = addSkeleton(*scene);
    away->setAnimation(0, "idle", true);
    away->setAnimation(1, "launch", false);
    std::vector<std::string> events;
    away->setEventListener([&events](const TrackEntry&, const std::string& name) { events.push_back(name); });
    director.runFrame(1.0f / 60.0f);
    const int posesOnScreen = away->getPoseUpdateCount();
    EXPECT_EQ(posesOnScreen, 1);

    away->setPosition(100, 2000);
    for (int i = 0; i < 23; ++i) director.runFrame(1.0f / 60.0f);
    EXPECT_EQ(away->getPoseUpdateCount(), posesOnScreen);
    // Events still come on time: launch's first at 0.25 s, its second not before 0.75 s.
    EXPECT_EQ(events, std::vector<std::string>{"launch-game"});

    // 0.4 s in, back in the frame: the same pixels as a skeleton that was there all along.
    away->setPosition(100, 20);
    Scene* const reference = Scene::create();
    SkeletonNode* const shown = addSkeleton(*reference);
    shown->setAnimation(0, "idle", true);
    shown->setAnimation(1, "launch", false);
    for (int i = 0; i < 24; ++i) {
        shown->update(1.0f / 60.0f);
        drawFrame(*reference);
    }
    EXPECT_EQ(shown->getPoseUpdateCount(), 24);
    const Image expected = drawFrame(*reference);
    EXPECT_EQ(drawFrame(*scene).rgba, expected.rgba);
    EXPECT_EQ(away->getPoseUpdateCount(), posesOnScreen + 1);
}
