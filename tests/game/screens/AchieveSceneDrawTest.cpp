#include "AchieveSceneFixture.h"

#include "engine/render/Image.h"
#include "engine/render/OffscreenRenderer.h"

#include "support/OffscreenFixture.h"

#include <memory>

using engine::Color4B;
using engine::Vec2;

namespace {

// The achievements screen drawn offscreen once it has popped in.
class AchieveSceneDrawTest : public AchieveSceneTest {
protected:
    static constexpr int FRAME_WIDTH = 540;
    static constexpr int FRAME_HEIGHT = 960;

    void SetUp() override
    {
        AchieveSceneTest::SetUp();
        engine::Director& director = engine::Director::getInstance();
        director.setFrameSize({static_cast<float>(FRAME_WIDTH), static_cast<float>(FRAME_HEIGHT)});
        director.setDesignResolutionSize({W, H});
        renderer = engine::OffscreenRenderer::create(FRAME_WIDTH, FRAME_HEIGHT);
        ASSERT_NE(renderer, nullptr);
        director.setRenderer(renderer.get());
    }

    void TearDown() override
    {
        AchieveSceneTest::TearDown();
        engine::Director::getInstance().setRenderer(nullptr);
        renderer.reset();
    }

    // Enters the screen first if none is running.
    engine::Image drawSettled(const std::string& file)
    {
        if (screen == nullptr && showAchievements() == nullptr) return {};
        testsupport::runSeconds(0.5);
        renderer->drawScene(*engine::Director::getInstance().getRunningScene());
        engine::Image frame = renderer->readFrame();
        EXPECT_TRUE(frame.savePng(std::string(SKYPLINK_BINARY_DIR) + "/" + file));
        return frame;
    }

    // The frame's pixel under a design point.
    static Color4B pixelAt(const engine::Image& frame, const Vec2& point)
    {
        const int x = static_cast<int>(point.x * static_cast<float>(frame.width) / W);
        const int y = static_cast<int>(point.y * static_cast<float>(frame.height) / H);
        return frame.getPixel(x, frame.height - 1 - y);
    }

    std::unique_ptr<engine::OffscreenRenderer> renderer;
};

} // namespace

TEST_F(AchieveSceneDrawTest, LockedAndUnlockedEntriesOnTheScreenColourUnderTheHeader)
{
    game.setAchievementUnlocked("eagle");
    game.setAchievementUnlocked("champion");
    const engine::Image frame = drawSettled("achievements-screen.png");
    ASSERT_GT(frame.width, 0);

    // The screen's own colour shows between the title and the close button.
    EXPECT_EQ(pixelAt(frame, {0.8f * W, 0.89f * H}), Color4B(239, 233, 220, 255));
    // The first two entries: a white plate beside the picture, the unlocked one in its own colours
    // and the locked one in the locked picture's.
    const float topItemY = 0.85f * H - AchieveScene::ITEM_HEIGHT / 2.0f;
    const float secondItemY = topItemY - AchieveScene::ITEM_HEIGHT;
    EXPECT_EQ(pixelAt(frame, {0.6f * W + 200.0f, topItemY}), Color4B(255, 255, 255, 255));
    const Color4B eagle = pixelAt(frame, {0.17f * W, topItemY});
    const Color4B locked = pixelAt(frame, {0.17f * W, secondItemY});
    EXPECT_NE(eagle, locked);
    EXPECT_NE(locked, Color4B(239, 233, 220, 255));

    // At the bottom of the list the last entries clear the bottom edge.
    screen->getList()->jumpToBottom();
    const engine::Image bottom = drawSettled("achievements-screen-bottom.png");
    EXPECT_EQ(pixelAt(bottom, {0.6f * W + 200.0f, AchieveScene::END_SPACE_HEIGHT / 2.0f}), Color4B(239, 233, 220, 255));
}
