#pragma once

#include "game/app/NotificationRecorder.h"
#include "game/gameplay/GamePlayFixture.h"
#include "game/ui/PauseLayer.h"
#include "game/ui/QuitNow.h"

// A run paused by its pause button, the overlays reached from there, and where to touch them.
class PausedRunTest : public GamePlayTest {
protected:
    // A run under way, paused the way the player pauses it.
    GamePlayScene* pauseRun()
    {
        GamePlayScene* const scene = enter(SHOW_NEW_RUN);
        startPlaying(*scene);
        engine::Node* const pauseButton = scene->getChildByTag(GamePlayScene::TAG_PAUSE_BUTTON);
        pauseButton->setVisible(true);
        testsupport::tap(pauseButton->getPosition());
        return scene;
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
