/*
 * Opens the quit confirmation from a paused run and follows its ways out. Yes replaces the scene
 * with a new home screen, while the close button and the back key shrink the dialog away and leave
 * the same paused run beneath. Once the shrinking ends, the dialog asks for the pause by
 * notification, so the tests check the recorder both before and after that time. Taps elsewhere,
 * or during the shrinking, must change nothing.
 */
#include "OverlayFixture.h"

#include "game/ui/KvoLabel.h"

#include "engine/scene/NineSliceSprite.h"

#include <algorithm>

using testsupport::pressBack;
using testsupport::runSeconds;
using testsupport::tap;

namespace {

class QuitNowTest : public PausedRunTest {
protected:
    // The frame of the dialog: its only child.
    static engine::Node* frameOf(const QuitNow& dialog) { return dialog.getChildren().front(); }

    static std::vector<std::string> textsOf(const engine::Node& node)
    {
        // Looks at direct children alone, so a button's caption does not appear among the texts of
        // the frame; it is found by passing the button itself.
        std::vector<std::string> texts;
        for (const engine::Node* child : node.getChildren()) {
            if (const auto* const label = dynamic_cast<const KvoLabel*>(child)) texts.push_back(label->getString());
        }
        return texts;
    }
};

TEST_F(QuitNowTest, AsksWhetherToGiveUpTheClimb)
{
    GamePlayScene* const scene = pauseRun();
    QuitNow* const dialog = openQuitDialog(*scene);
    ASSERT_NE(dialog, nullptr);
    const engine::Node* const frame = frameOf(*dialog);
    const float frameHeight = H * 0.8f;
    EXPECT_EQ(frame->getContentSize(), engine::Size(630.0f, frameHeight));
    EXPECT_EQ(textsOf(*frame), (std::vector<std::string>{"quit now?", "this climb will be lost"}));

    const engine::Node* const close = frame->getChildByTag(QuitNow::TAG_CLOSE);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getPosition(), engine::Vec2(630.0f - 60.0f, frameHeight - 60.0f));
    EXPECT_EQ(close->getColor(), engine::Color3B::black());

    const engine::Node* const yes = frame->getChildByTag(QuitNow::TAG_YES);
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->getPosition(), engine::Vec2(315.0f, frameHeight * 0.14f));
    EXPECT_EQ(textsOf(*yes), std::vector<std::string>{"yes"});
}

TEST_F(QuitNowTest, YesLeavesTheRunForAFreshHomeScreen)
{
    GamePlayScene* const scene = pauseRun();
    // Taken before quitting, as the values to compare with once the run has been left.
    const int gamesOver = game.getTotalgameOver();
    const std::vector<int> scores = game.getHighScoreList();
    QuitNow* const dialog = openQuitDialog(*scene);
    const NotificationRecorder notifications;
    tap(middleOf(*frameOf(*dialog)->getChildByTag(QuitNow::TAG_YES)));

    // No game time is run after the tap, so the new scene must already be the running one. The old
    // pointer serves just for comparison from here on; nothing is read through it.
    GamePlayScene* const home = running();
    ASSERT_NE(home, nullptr);
    EXPECT_NE(home, scene);
    EXPECT_EQ(home->getShowingMode(), SHOW_HOME);
    EXPECT_EQ(home->getRunState(), HOME);
    // Given up, not ended: no game over is counted or scored, and nothing asks to pause again.
    EXPECT_EQ(game.getTotalgameOver(), gamesOver);
    EXPECT_EQ(game.getHighScoreList(), scores);
    // Other notifications may be posted while the scenes change, so this one is searched for
    // instead of comparing the whole list.
    EXPECT_TRUE(std::find(notifications.names.begin(), notifications.names.end(), PAUSE_PLAY_NOTIFICATION) ==
                notifications.names.end());
}

TEST_F(QuitNowTest, TheCloseButtonOrTheBackKeyReturnsToThePausedRun)
{
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "close button" : "back key");
        GamePlayScene* const scene = pauseRun();
        QuitNow* const dialog = openQuitDialog(*scene);
        ASSERT_NE(dialog, nullptr);
        // Begins once the dialog is open, so pausing the run and opening the dialog add nothing to
        // the list.
        const NotificationRecorder notifications;
        if (byButton) {
            tap(middleOf(*frameOf(*dialog)->getChildByTag(QuitNow::TAG_CLOSE)));
        } else {
            pressBack();
            // Pressed again while the dialog shrinks away: neither the dialog nor the pause reacts.
            pressBack();
        }
        // The pause is asked for once the dialog has gone, not before.
        EXPECT_TRUE(notifications.names.empty());
        // Enough time for the dialog to finish shrinking. Exactly one notification may follow, so
        // the second press of the back key must not have added another.
        runSeconds(0.2);
        EXPECT_EQ(notifications.names, std::vector<std::string>{PAUSE_PLAY_NOTIFICATION});
        EXPECT_TRUE(scene->getFadingLayer()->getChildren().empty());
        EXPECT_EQ(scene->getFadingLayer()->getOpacity(), 0);
        EXPECT_EQ(running(), scene);
        EXPECT_EQ(scene->getRunState(), PAUSED);
        ASSERT_NE(overlayOf(*scene), nullptr);

        // The overlay answers again.
        tap(middleOf(*overlayOf(*scene)->getChildByTag(PauseLayer::TAG_RESUME)));
        // Playing again shows that the emptied fading layer no longer keeps taps from the overlay.
        EXPECT_EQ(scene->getRunState(), PLAYING);
    }
}

TEST_F(QuitNowTest, TapsBesideTheButtonsOrDuringTheHideDoNothing)
{
    GamePlayScene* const scene = pauseRun();
    QuitNow* const dialog = openQuitDialog(*scene);
    const engine::Node* const frame = frameOf(*dialog);
    // Both places are worked out while the dialog stands at full size, since its nodes shrink and
    // then disappear once it is closed.
    const engine::Vec2 yes = middleOf(*frame->getChildByTag(QuitNow::TAG_YES));
    const engine::Vec2 resume = middleOf(*overlayOf(*scene)->getChildByTag(PauseLayer::TAG_RESUME));
    // The dimmed screen around the frame (over the overlay's home button), and the frame's own middle.
    for (const engine::Vec2& place : {engine::Vec2{W / 2.0f, 20.0f}, middleOf(*frame), resume}) {
        tap(place);
        EXPECT_EQ(KDialog::getTopDialog(*scene->getFadingLayer()), dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(scene->getRunState(), PAUSED);
    }

    pressBack();
    // The dialog shrinks: its yes button no longer answers, and the run beneath stays out of reach.
    tap(yes);
    // Lands on the overlay's resume button, which would set the run playing if the closing dialog
    // let the tap through.
    tap(resume);
    runSeconds(0.2);
    EXPECT_EQ(running(), scene);
    EXPECT_EQ(scene->getRunState(), PAUSED);
    EXPECT_NE(overlayOf(*scene), nullptr);
}

} // namespace
