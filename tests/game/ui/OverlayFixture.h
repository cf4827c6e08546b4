#pragma once

#include "game/app/NotificationRecorder.h"
#include "game/gameplay/GamePlayFixture.h"
#include "game/ui/PauseLayer.h"
#include "game/ui/QuitNow.h"

// A run paused by its pause button, the overlays reached from there, and where to touch them.
class PausedRunTest : public GamePlayTest {
protected:
    // A new run played the way the player plays it, without the saucer: onto the launch mound,
    // a tap, the launch.
    GamePlayScene* playRun()
    {
        game.setShowUFO(false);
        GamePlayScene* const scene = enter(SHOW_NEW_RUN);
        EXPECT_TRUE(runUntilState(*scene, READY, 3.0));
        testsupport::runSeconds(0.6);
        testsupport::tap(W / 2.0f, H / 2.0f);
        EXPECT_TRUE(runUntilState(*scene, PLAYING, 3.0));
        return scene;
    }

    // Such a run, paused by its pause button.
    GamePlayScene* pauseRun()
    {
        GamePlayScene* const scene = playRun();
        testsupport::tap(scene->getChildByTag(GamePlayScene::TAG_PAUSE_BUTTON)->getPosition());
        EXPECT_EQ(scene->getRunState(), PAUSED);
        return scene;
    }

    // Frames until the scene is in the state, for at most `seconds` of game time.
    static bool runUntilState(const GamePlayScene& scene, RunState state, double seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0) && scene.getRunState() != state; ++frame) {
            testsupport::runFrames(1);
        }
        return scene.getRunState() == state;
    }

    static PauseLayer* overlayOf(const GamePlayScene& scene)
    {
        return dynamic_cast<PauseLayer*>(scene.findDescendantByName(PauseLayer::NODE_NAME));
    }

    // The dialog on top of the scene's fading layer, when it is a quit confirmation.
    static QuitNow* quitDialogOf(const GamePlayScene& scene)
    {
        return dynamic_cast<QuitNow*>(KDialog::getTopDialog(*scene.getFadingLayer()));
    }

    // The paused run with its quit confirmation opened from the overlay's home button and popped in.
    QuitNow* openQuitDialog(GamePlayScene& scene)
    {
        testsupport::tap(middleOf(*overlayOf(scene)->getChildByTag(PauseLayer::TAG_HOME)));
        testsupport::runSeconds(0.25);
        return quitDialogOf(scene);
    }

    // The world location of the middle of a node.
    static engine::Vec2 middleOf(const engine::Node& node)
    {
        const engine::Size& size = node.getContentSize();
        return node.convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
    }
};
