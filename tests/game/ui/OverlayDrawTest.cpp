#include "OverlayFixture.h"

#include "game/gameplay/GamePlayDrawFixture.h"

#include "game/ui/Info.h"
#include "game/ui/NoVideo.h"

#include <string>

using engine::Color4B;
using testsupport::brightness;
using testsupport::runSeconds;

namespace {

// The overlays drawn over a run. Each test saves its frame beside the build for a look.
class OverlayDrawTest : public DrawnAtDesignSize<PausedRunTest> {
protected:
    // A dialog opened on the paused run's fading layer, popped in.
    template <typename Dialog>
    void openOver(GamePlayScene& scene)
    {
        Dialog* const dialog = Dialog::createDialog(scene.getFadingLayer());
        ASSERT_NE(dialog, nullptr);
        dialog->show();
        runSeconds(0.25);
    }
};

TEST_F(OverlayDrawTest, ThePauseOverlayWhitensTheRunAroundItsButtons)
{
    GamePlayScene* const scene = playRun();
    const engine::Image before = drawAndSave("run-before-pause.png");
    testsupport::tap(scene->getChildByTag(GamePlayScene::TAG_PAUSE_BUTTON)->getPosition());
    const engine::Image paused = drawAndSave("pause-overlay.png");

    // The sky, a little whiter under the overlay.
    EXPECT_GT(brightness(pixelAt(paused, 80.0f, H * 0.75f)), brightness(pixelAt(before, 80.0f, H * 0.75f)));
    // The resume button in the dark colour, the play icon light in its middle.
    const float y0 = H * 0.45f;
    EXPECT_LT(brightness(pixelAt(paused, W / 2.0f - 60.0f, y0)), 3 * 80);
    EXPECT_GT(brightness(pixelAt(paused, W / 2.0f, y0)), 3 * 200);
    // The title's dark letters above it.
    int dark = 0;
    for (float x = 200.0f; x < 600.0f; x += 1.0f) {
        for (float y = y0 + 130.0f; y < y0 + 330.0f; y += 2.0f) {
            if (brightness(pixelAt(paused, x, y)) < 3 * 90) ++dark;
        }
    }
    EXPECT_GT(dark, 1000);
}

TEST_F(OverlayDrawTest, TheQuitConfirmationDimsEverythingButItsFrame)
{
    GamePlayScene* const scene = pauseRun();
    const engine::Image paused = drawAndSave("pause-overlay-again.png");
    openQuitDialog(*scene);
    const engine::Image asking = drawAndSave("quit-now.png");

    // Outside the frame the screen is dimmed; the frame is white between its texts.
    EXPECT_LT(brightness(pixelAt(asking, W / 2.0f, 40.0f)), brightness(pixelAt(paused, W / 2.0f, 40.0f)) - 60);
    EXPECT_GT(brightness(pixelAt(asking, 120.0f, H * 0.5f)), 3 * 245);
}

TEST_F(OverlayDrawTest, TheNoVideoDialogIsDark)
{
    GamePlayScene* const scene = pauseRun();
    openOver<NoVideo>(*scene);
    const engine::Image frame = drawAndSave("no-video.png");
    const float frameBottom = (H - H * 0.62f) / 2.0f;
    const Color4B inside = pixelAt(frame, 120.0f, frameBottom + 60.0f);
    EXPECT_NEAR(inside.r, 40, 4);
    EXPECT_NEAR(inside.g, 18, 4);
    EXPECT_NEAR(inside.b, 26, 4);
    // The message in white.
    int white = 0;
    for (float x = 150.0f; x < 650.0f; x += 1.0f) {
        for (float y = frameBottom + 0.16f * H * 0.62f - 60.0f; y < frameBottom + 0.16f * H * 0.62f + 60.0f; y += 2.0f) {
            if (brightness(pixelAt(frame, x, y)) > 3 * 240) ++white;
        }
    }
    EXPECT_GT(white, 500);
}

TEST_F(OverlayDrawTest, TheHelpButtonOfTheHomeScreenOpensTheInfoPageInItsPlace)
{
    GamePlayScene* const scene = enter(SHOW_HOME);
    // A fresh install is greeted by the daily bonus first; the back key pays it, and it closes
    // half a second later.
    testsupport::pressBack();
    runSeconds(0.7);
    engine::Node* const helpButton = scene->findDescendantByName("btn-info");
    ASSERT_NE(helpButton, nullptr);
    const engine::Vec2 corner = helpButton->getParent()->convertToWorldSpace(helpButton->getPosition());
    testsupport::tap(corner);
    runSeconds(0.25);
    ASSERT_NE(dynamic_cast<Info*>(KDialog::getTopDialog(*scene->getFadingLayer())), nullptr);
    EXPECT_FALSE(helpButton->isVisible());
    const engine::Image frame = drawAndSave("info.png");
    // The close button near the screen's top-right corner, tinted black, where the help button was.
    EXPECT_LT(brightness(pixelAt(frame, W - 50.0f, H - 50.0f)), 3 * 60);
}

} // namespace
