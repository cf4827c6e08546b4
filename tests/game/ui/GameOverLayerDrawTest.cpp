#include "game/app/KvoGame.h"
#include "game/gameplay/GamePlayScene.h"
#include "game/ui/GameOverLayer.h"

#include "engine/platform/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"

#include "support/FreshInstall.h"
#include "support/GameSheets.h"
#include "support/HeadlessDriver.h"
#include "support/ScreenDrawing.h"

#include <gtest/gtest.h>

namespace {

constexpr float W = 800.0f;
constexpr float H = 1420.0f;

// The overlay over a new run, drawn offscreen one pixel a point and written to
// <build>/screenshots/game-over.png to be looked at.
TEST(GameOverLayerDraw, TheOverlayWhitensTheRunAndShowsTheScore)
{
    testsupport::FreshInstall install;
    KvoGame& game = install.game();
    game.addScoreToScoreList(1520);
    game.addOrbs(1250, false);
    testsupport::ScreenDrawing drawing;
    ASSERT_TRUE(drawing.open(800, 1420, {W, H}));
    engine::Director& director = engine::Director::getInstance();
    ASSERT_TRUE(testsupport::loadGameSheets());

    director.runWithScene(GamePlayScene::createScene(SHOW_NEW_RUN));
    testsupport::runFrames(1);
    auto* const scene = dynamic_cast<GamePlayScene*>(director.getRunningScene()->getChildren().front());
    ASSERT_NE(scene, nullptr);
    GameOverLayer* const overlay = GameOverLayer::create();
    ASSERT_NE(overlay, nullptr);
    overlay->show(scene, {{GameOverLayer::GAME_SCORE, 342}, {GameOverLayer::EARNED_ORBS, 27}});
    testsupport::runSeconds(0.6);

    const engine::Image frame = drawing.drawRunningScene("screenshots/game-over.png");
    ASSERT_GT(frame.width, 0);

    const auto pixel = [&frame](float x, float y) { return testsupport::pixelAt(frame, {x, y}); };
    // Away from its children the overlay is near white over the sky.
    const engine::Color4B clear = pixel(60.0f, H * 0.3f);
    EXPECT_GT(clear.r + clear.g + clear.b, 3 * 245);
    // The score is written in dark letters left of the middle.
    const engine::Node* const score = overlay->getChildByName("game-score");
    const engine::Rect box = score->getBoundingBox();
    int dark = 0;
    for (float x = box.getMinX(); x < box.getMaxX(); x += 1.0f) {
        for (float y = box.getMinY(); y < box.getMaxY(); y += 1.0f) {
            const engine::Color4B c = pixel(x, y);
            if (c.r < 90 && c.g < 60 && c.b < 70) ++dark;
        }
    }
    EXPECT_GT(dark, 200);

    director.reset();
    testsupport::unloadGameSheets();
}

} // namespace
