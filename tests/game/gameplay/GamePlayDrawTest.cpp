#include "GamePlayDrawFixture.h"

#include "game/ui/KvoLabel.h"

using engine::Color4B;

namespace {

class GamePlayDrawTest : public DrawnAtDesignSize<GamePlayTest> {};

void expectNear(const Color4B& actual, const Color4B& expected, int tolerance)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

TEST_F(GamePlayDrawTest, SkyCloudsAndHeadUpDisplay)
{
    game.addOrbs(1250, false);
    GamePlayScene* const scene = enter(SHOW_NEW_RUN);
    ASSERT_NE(scene, nullptr);
    const engine::Image frame = drawAndSave("gameplay-scene.png");
    ASSERT_GT(frame.width, 0);

    // The sky: white, the sand-coloured background at half opacity over it, and the gradient
    // from green-grey at the bottom to white at the top, at a quarter opacity, over that.
    expectNear(pixelAt(frame, W / 2.0f, 0.75f * H), {238, 237, 231, 255}, 4);
    expectNear(pixelAt(frame, W / 2.0f, H - 5.0f), {250, 248, 243, 255}, 4);

    // The cloud rows cover the bottom of the screen in white, beside the loading splash's bot.
    const Color4B cloud = pixelAt(frame, W / 8.0f, 10.0f);
    EXPECT_GT(cloud.r + cloud.g + cloud.b, 3 * 235);

    // The score and the orb balance in dark text at the top.
    const auto darkPixelsIn = [&](float left, float right) {
        int dark = 0;
        for (float x = left; x < right; x += 1.0f) {
            for (float y = H - 70.0f; y < H - 30.0f; y += 1.0f) {
                const Color4B c = pixelAt(frame, x, y);
                if (c.r < 90 && c.g < 60 && c.b < 70) ++dark;
            }
        }
        return dark;
    };
    EXPECT_GT(darkPixelsIn(23.0f, 23.0f + scene->getScoreLabel()->getContentSize().width), 30);
    const float orbsX = scene->getOrbsLabel()->getPositionX();
    EXPECT_GT(darkPixelsIn(orbsX, orbsX + scene->getOrbsLabel()->getContentSize().width), 100);
}

} // namespace
