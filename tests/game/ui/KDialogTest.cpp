/*
 * Follows a dialog from opening to removal: pop-in, dimming, taps, hide, replacement by a newer
 * one and the notifications it hears. The fading layer is both the dialogs' parent and the shade
 * over the screen, so its children tell which dialog is open and its opacity how dark the screen
 * is. Dialog and screen write to one shared log, which lets the tests check who got an event and
 * in what order. A click logged with tag -1 was claimed by the fading layer.
 */
#include "ScreenFixture.h"

#include "engine/scene/NineSliceSprite.h"

using testsupport::press;
using testsupport::release;
using testsupport::runFrames;
using testsupport::runSeconds;
using testsupport::tap;

namespace {

class KDialogTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Lies in the corner outside the dialog's frame, which starts at x = 400 - 315 = 85, so a
        // tap at (40, 40) tests the screen and never the dialog.
        screen->addButton(5, 0, 0, 80, 80);
        enterScreen();
    }

    std::uint8_t dimming() const { return screen->getFadingLayer()->getOpacity(); }
};

TEST_F(KDialogTest, ShowAddsTheDialogToTheColourLayerPopsItInAndDimsTheScreen)
{
    TestDialog* const dialog = openDialog("dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->getParent(), screen->getFadingLayer());
    // The height is a share of the screen's: 0.815 * 1420 = 1157.3.
    EXPECT_EQ(dialog->getFrame()->getContentSize(), engine::Size(630.0f, 0.815f * 1420.0f));
    EXPECT_EQ(dialog->getFrame()->getPosition(), engine::Vec2(400.0f, 710.0f));

    // The pop-in overshoots to 1.05 and settles at 1 after 0.22 s, while the screen dims to 102.
    float largest = 0.0f;
    // Sampled after every frame because the overshoot is over by the time the pop-in settles; a
    // look at the end alone would miss it.
    for (int frame = 0; frame < 15; ++frame) {
        runFrames(1);
        largest = std::max(largest, dialog->getFrame()->getScale());
    }
    EXPECT_GT(largest, 1.0f);
    EXPECT_FLOAT_EQ(dialog->getFrame()->getScale(), 1.0f);
    EXPECT_EQ(dimming(), 102);

    dialog->show();
    // Enough frames for a second pop-in or another round of dimming to show in the checks below.
    runFrames(20);
    EXPECT_EQ(screen->getFadingLayer()->getChildrenCount(), 1u);
    EXPECT_EQ(dimming(), 102);
}

TEST_F(KDialogTest, ButtonsClickOnlyForTapsThatBeginAndEndOnThem)
{
    TestDialog* const dialog = openDialog("dialog");
    runSeconds(0.3);
    const engine::Vec2 button = middleOf(*dialog->getButton());

    tap(button);
    // Begins on the button and ends 150 points to its right: no click for anyone, which is why the
    // log below has no entry for it.
    press(button);
    release(button + engine::Vec2(150.0f, 0.0f));
    press(button + engine::Vec2(150.0f, 0.0f));
    release(button);
    // The last tap began off the button, on the fading layer, which claimed it.
    EXPECT_EQ(log, Log{"dialog click 1"} + screenClick(-1, button));
}

TEST_F(KDialogTest, WhileADialogIsOpenTheScreenBelowIsInert)
{
    openDialog("dialog");
    runSeconds(0.3);
    tap(40, 40);
    // Tag -1 and not 5: the fading layer took the tap before the screen's button could.
    EXPECT_EQ(log, screenClick(-1, {40, 40}));
}

TEST_F(KDialogTest, HideShrinksTheDialogAwayThenReportsAndRemovesIt)
{
    TestDialog* const dialog = openDialog("dialog");
    runSeconds(0.3);
    const engine::Vec2 button = middleOf(*dialog->getButton());

    dialog->hide();
    // Turns false as soon as the hide begins, although the dialog stays on the layer until the
    // shrink is over. The second hide must add nothing, as the single report further down proves.
    EXPECT_FALSE(dialog->isVisible());
    dialog->hide();
    // During the hide the buttons no longer claim taps: they fall to the fading layer.
    tap(button);
    EXPECT_EQ(log, screenClick(-1, button));
    log.clear();

    runSeconds(0.15);
    EXPECT_EQ(log, Log{"dialog did hide"});
    EXPECT_EQ(screen->getFadingLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(dimming(), 0);
    tap(40, 40);
    EXPECT_EQ(log, Log{"dialog did hide"} + screenClick(5, {40, 40}));
}

TEST_F(KDialogTest, ADialogClosedWhileItFadesInLeavesTheScreenUndimmed)
{
    TestDialog* const dialog = openDialog("dialog");
    // Three frames are well inside the 0.22 s of the pop-in, so the dimming is still under way
    // when hide is called. If it ran on, the half second that follows would bring the screen to
    // 102 with no dialog left to clear it.
    runFrames(3);
    dialog->hide();
    runSeconds(0.5);
    EXPECT_EQ(dimming(), 0);
    tap(40, 40);
    EXPECT_EQ(log, Log{"dialog did hide"} + screenClick(5, {40, 40}));
}

TEST_F(KDialogTest, ANewerDialogReplacesTheOneOnTopAtOnceWhileTheScreenStaysDimmed)
{
    TestDialog* const first = openDialog("first");
    runSeconds(0.3);
    // The next creation takes this dialog off its parent, and the test still reads it afterwards,
    // so it holds a reference of its own until the end.
    first->retain();

    TestDialog* const second = TestDialog::createDialog(screen->getFadingLayer(), log, "second");
    ASSERT_NE(second, nullptr);
    // Already gone once the second is created, before the second is shown.
    EXPECT_EQ(first->getParent(), nullptr);
    second->show();
    // Checked frame by frame, as a short flicker between the two dialogs would be gone by the end.
    for (int frame = 0; frame < 30; ++frame) {
        runFrames(1);
        EXPECT_EQ(dimming(), 102) << "frame " << frame;
    }
    EXPECT_EQ(screen->getFadingLayer()->getChildren(), std::vector<engine::Node*>{second});
    // The first dialog got no hide animation and no report; its buttons are gone with it.
    EXPECT_FLOAT_EQ(first->getFrame()->getScale(), 1.0f);
    tap(middleOf(*second->getButton()));
    EXPECT_EQ(log, Log{"second click 1"});
    first->release();
}

TEST_F(KDialogTest, ADialogMayOpenTheNextOneFromItsOwnButton)
{
    TestDialog* const first = openDialog("first");
    TestDialog* second = nullptr;
    // Runs inside the first dialog's own click and takes that dialog off the layer meanwhile, so
    // the click has to survive the removal of its sender. second is captured by reference and is
    // filled in during the tap.
    first->onClick = [this, &second](int) { second = openDialog("second"); };
    runSeconds(0.3);

    tap(middleOf(*first->getButton()));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(log, Log{"first click 1"});
    runFrames(1);
    EXPECT_EQ(screen->getFadingLayer()->getChildren(), std::vector<engine::Node*>{second});
}

TEST_F(KDialogTest, NotificationsReachADialogOnlyWhileItIsOnDisplay)
{
    TestDialog* const dialog = openDialog("dialog");
    runFrames(1);
    game.triggerEvent("SCORE_REFRESHED_NOTIFICATION");
    dialog->hide();
    runSeconds(0.2);
    game.triggerEvent("FB_CONNECT_NOTIFICATION");
    // The dialog's entry comes before the screen's, so an open dialog hears a notification first.
    // After the hide only the screen is left to hear the next one.
    EXPECT_EQ(log, (Log{"dialog got SCORE_REFRESHED_NOTIFICATION", "screen got SCORE_REFRESHED_NOTIFICATION",
                        "dialog did hide", "screen got FB_CONNECT_NOTIFICATION"}));
}

} // namespace
