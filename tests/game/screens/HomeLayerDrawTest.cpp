#include "HomeLayerFixture.h"

#include "engine/core/Rect.h"
#include "engine/render/Image.h"

#include "support/ScreenDrawing.h"

using engine::Color4B;
using engine::Vec2;
using testsupport::pixelAt;

namespace {

// The home screen drawn offscreen once its entrance is over, on a frame of the given size.
class HomeLayerDrawTest : public HomeLayerTest {
protected:
    void TearDown() override
    {
        HomeLayerTest::TearDown();
        drawing.close();
    }

    engine::Image drawSettledHome(int frameWidth, int frameHeight, float designHeight, const std::string& file)
    {
        if (!drawing.open(frameWidth, frameHeight, {W, designHeight})) return {};
        if (showHome(SHOW_HOME_ENTRANCE) == nullptr) return {};
        testsupport::runSeconds(1.5);
        return drawFrame(file);
    }

    engine::Image drawFrame(const std::string& file) const { return drawing.drawRunningScene(file); }

    // Drawn over the screen's white.
    static bool isCovered(const engine::Image& frame, const Vec2& point)
    {
        const Color4B c = pixelAt(frame, point);
        return c.r + c.g + c.b < 3 * 245;
    }

    // The share of a grid of points over the rectangle that is drawn over.
    static float coveredShare(const engine::Image& frame, const engine::Rect& box)
    {
        int covered = 0;
        int all = 0;
        for (float x = box.getMinX() + 2.0f; x < box.getMaxX(); x += 4.0f) {
            for (float y = box.getMinY() + 2.0f; y < box.getMaxY(); y += 4.0f) {
                covered += isCovered(frame, {x, y});
                ++all;
            }
        }
        return all > 0 ? static_cast<float>(covered) / static_cast<float>(all) : 0.0f;
    }

    void expectEveryElementDrawn(const engine::Image& frame) const
    {
        for (const char* name : {"sun", "logotype"}) {
            EXPECT_TRUE(isCovered(frame, home->getChildByName(name)->getPosition())) << name;
        }
        // The buttons: mostly their colour, with a white icon in the middle.
        for (const int tag : {HomeLayer::TAG_PLAY, HomeLayer::TAG_SHOP, HomeLayer::TAG_LEADERBOARD,
                              HomeLayer::TAG_SETTINGS, HomeLayer::TAG_ACHIEVEMENTS, HomeLayer::TAG_HELP}) {
            EXPECT_GT(coveredShare(frame, home->getChildByTag(tag)->getBoundingBox()), 0.5f) << tag;
        }
        // The landscape fills the bottom of the screen; the sky between it and the buttons is clear.
        for (float x = 10.0f; x < W; x += 130.0f) EXPECT_TRUE(isCovered(frame, {x, 40.0f})) << x;
        const float playY = home->getChildByTag(HomeLayer::TAG_PLAY)->getPositionY();
        EXPECT_FALSE(isCovered(frame, {W / 2, (playY - 110.0f + 330.0f) / 2}));
    }

    testsupport::ScreenDrawing drawing;
};

} // namespace

TEST_F(HomeLayerDrawTest, TallScreenAfterTheEntrance)
{
    const engine::Image frame = drawSettledHome(540, 960, H, "home-screen.png");
    ASSERT_GT(frame.width, 0);
    expectEveryElementDrawn(frame);
}

TEST_F(HomeLayerDrawTest, ShortScreenAfterTheEntrance)
{
    game.setScreenType(SCREEN_4_3);
    const engine::Image frame = drawSettledHome(768, 1024, 1067.5f, "home-screen-4-3.png");
    ASSERT_GT(frame.width, 0);
    expectEveryElementDrawn(frame);
}

TEST_F(HomeLayerDrawTest, PlayClearsTheSkyBeforeTheLayerGoes)
{
    ASSERT_GT(drawSettledHome(540, 960, H, "home-screen.png").width, 0);
    testsupport::tap(home->getChildByTag(HomeLayer::TAG_PLAY)->getPosition());
    testsupport::runSeconds(1.1);
    ASSERT_EQ(home->getParent(), screen);
    const engine::Image frame = drawFrame("home-screen-leaving.png");
    // Nothing is left: the buttons, the help button too, have shrunk away, the sun has gone out to
    // the right entirely and the mounds, flowers included, have sunk below the bottom edge.
    EXPECT_EQ(coveredShare(frame, {0.0f, 0.0f, W, H}), 0.0f);
}
