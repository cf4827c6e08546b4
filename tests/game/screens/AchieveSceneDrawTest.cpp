#include "AchieveSceneFixture.h"

#include "engine/render/Image.h"

#include "support/ScreenDrawing.h"

using engine::Color4B;
using engine::Vec2;
using testsupport::pixelAt;

namespace {

// The achievements screen drawn offscreen once it has popped in.
class AchieveSceneDrawTest : public AchieveSceneTest {
protected:
    void SetUp() override
    {
        AchieveSceneTest::SetUp();
        ASSERT_TRUE(drawing.open(540, 960, {W, H}));
    }

    void TearDown() override
    {
        AchieveSceneTest::TearDown();
        drawing.close();
    }

    // Enters the screen first if none is running.
    engine::Image drawSettled(const std::string& file)
    {
        if (screen == nullptr && showAchievements() == nullptr) return {};
        testsupport::runSeconds(0.5);
        return drawing.drawRunningScene(file);
    }

    testsupport::ScreenDrawing drawing;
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
