/*
 * Sends notifications and keys to a screen with and without an open dialog and reads from the
 * shared log who responded. The back key goes to the top dialog if there is one and otherwise to
 * the screen's own handler. Return and Space press the main button of whichever of the two is in
 * charge. Waits after a hide matter, because a dialog keeps its place on the fading layer until
 * the hide is over.
 */
#include "ScreenFixture.h"

#include "engine/events/InputFeed.h"

using testsupport::pressBack;

namespace {

using KLayerKeysAndNotificationsTest = ScreenTest;

TEST_F(KLayerKeysAndNotificationsTest, NotificationsReachTheScreenOnlyWhileItIsOnDisplay)
{
    enterScreen();
    game.triggerEvent("ORBS_CHANGED_NOTIFICATION");
    EXPECT_EQ(log, Log{"screen got ORBS_CHANGED_NOTIFICATION"});

    // Keeps the screen alive once it is off its parent, so the test checks a live screen that no
    // longer listens, not a deleted one.
    screen->retain();
    screen->removeFromParent();
    game.triggerEvent("TWEET_SUCCESS_NOTIFICATION");
    EXPECT_EQ(log, Log{"screen got ORBS_CHANGED_NOTIFICATION"});
    screen->release();
}

TEST_F(KLayerKeysAndNotificationsTest, BackKeyWithoutADialogCallsOnBackButtonPressedOncePerRelease)
{
    enterScreen();
    pressBack();
    pressBack();
    EXPECT_EQ(log, (Log{"back", "back"}));

    // Only the release of the back key counts, and only the back key.
    engine::input::keyPressed(engine::KeyCode::BACK);
    // With no main button set, these two releases have nothing to press, and the back key above
    // was pressed but not released.
    engine::input::keyReleased(engine::KeyCode::ENTER);
    engine::input::keyReleased(engine::KeyCode::SPACE);
    testsupport::runFrames(1);
    EXPECT_EQ(log, (Log{"back", "back"}));
}

TEST_F(KLayerKeysAndNotificationsTest, BackKeyClosesOnlyTheTopDialogAndNothingDuringItsHide)
{
    enterScreen();
    TestDialog* const dialog = openDialog("dialog");
    testsupport::runSeconds(0.3);

    pressBack();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(log, Log{});
    // The hide takes 0.1 s; a second press inside it finds the dialog still on top and hiding.
    pressBack();
    EXPECT_EQ(log, Log{});
    testsupport::runSeconds(0.1);
    // One report only, so the second press did not set off another hide.
    EXPECT_EQ(log, Log{"dialog did hide"});
    EXPECT_EQ(screen->getFadingLayer()->getChildrenCount(), 0u);

    pressBack();
    EXPECT_EQ(log, (Log{"dialog did hide", "back"}));
}

TEST_F(KLayerKeysAndNotificationsTest, BackKeyIgnoresChildrenOfTheFadingLayerThatAreNotDialogs)
{
    enterScreen();
    // A plain node on the layer must not be taken for an open dialog, or the key would be lost on
    // it.
    screen->getFadingLayer()->addChild(engine::Node::create());
    pressBack();
    EXPECT_EQ(log, Log{"back"});
}

} // namespace

namespace {

using engine::KeyCode;
using testsupport::pressKey;

TEST_F(KLayerKeysAndNotificationsTest, ReturnAndSpacePressTheMainButtonAsATapOnItsMiddleWould)
{
    screen->mainButton = screen->addButton(3, 100, 100, 200, 100);
    // A second button, so that the log shows the keys choose the main one and not just any button.
    screen->addButton(4, 400, 100, 200, 100);
    enterScreen();
    pressKey(KeyCode::ENTER);
    pressKey(KeyCode::SPACE);
    // The expected point is half the button's size of 200 by 100, not its place on the screen.
    EXPECT_EQ(log, screenClick(3, {100, 50}) + screenClick(3, {100, 50}));

    // P means nothing to a screen without a pause button; a hidden main button takes no key.
    log.clear();
    pressKey(KeyCode::P);
    screen->mainButton->setVisible(false);
    pressKey(KeyCode::ENTER);
    EXPECT_EQ(log, Log{});
}

TEST_F(KLayerKeysAndNotificationsTest, AnOpenDialogTakesTheKeysForButtonsUntilItHides)
{
    screen->mainButton = screen->addButton(3, 100, 100, 200, 100);
    enterScreen();
    openDialog("dialog");
    testsupport::runSeconds(0.3);
    pressKey(KeyCode::ENTER);
    pressKey(KeyCode::P);
    // Return pressed the dialog's button and left the screen's main button alone; P had no effect
    // on either.
    EXPECT_EQ(log, Log{"dialog click 1"});

    pressBack();
    // Lets the 0.1 s hide finish, after which Space reaches the screen's main button again.
    testsupport::runSeconds(0.1);
    pressKey(KeyCode::SPACE);
    EXPECT_EQ(log, (Log{"dialog click 1", "dialog did hide"} + screenClick(3, {100, 50})));
}

} // namespace
