/*
 * Sends single touches to buttons on a test screen and compares the clicks that reach the shared
 * log, text by text and in order. A button's first two numbers after its tag are its lower left
 * corner, and a click's location is measured from there. Buttons are added first, then the screen
 * is entered, then touched.
 */
#include "ScreenFixture.h"

#include "engine/events/InputFeed.h"

using testsupport::press;
using testsupport::release;
using testsupport::tap;

namespace {

using KLayerTapTest = ScreenTest;

TEST_F(KLayerTapTest, TapOnARegisteredNodeGivesThreeClicksInFixedOrder)
{
    screen->addButton(5, 100, 200, 100, 50);
    enterScreen();

    tap(130, 210);
    EXPECT_EQ(log, (Log{"click 5", "click 5 at (30, 10)", "click node 5 at (30, 10)"}));
}

TEST_F(KLayerTapTest, ATapMustBeginAndEndOnTheNode)
{
    screen->addButton(5, 100, 200, 100, 50);
    enterScreen();

    // The button spans x 100 to 200, so x 300 lies outside: first the press alone hits it, then
    // the release alone.
    press({150, 225});
    release({300, 225});
    press({300, 225});
    release({150, 225});
    EXPECT_EQ(log, Log{});

    // Wandering off and back before lifting the finger still counts.
    press({150, 225});
    testsupport::move({300, 225});
    release({160, 225});
    // The click carries the place of the release, not of the press: 160 - 100 = 60.
    EXPECT_EQ(log, screenClick(5, {60, 25}));
}

TEST_F(KLayerTapTest, HiddenAndTransparentNodesLetTheTapThroughToTheNodeBelow)
{
    struct Case {
        const char* what;
        bool visible;
        std::uint8_t opacity;
        Log expected;
    };
    const Case cases[] = {
        {"shown", true, 255, screenClick(2, {50, 50})},
        {"faint", true, 1, screenClick(2, {50, 50})},
        {"transparent", true, 0, screenClick(1, {50, 50})},
        {"hidden", false, 255, screenClick(1, {50, 50})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Log, scene and screen belong to the fixture and outlast a case, so they are renewed
        // before the next one.
        log.clear();
        scene = engine::Scene::create();
        screen = TestScreen::create(log);
        screen->addButton(1, 0, 0, 100, 100);
        engine::Node* const above = screen->addButton(2, 0, 0, 100, 100, 1);
        above->setVisible(c.visible);
        above->setOpacity(c.opacity);
        enterScreen();

        tap(50, 50);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(KLayerTapTest, TheFadingLayerBlocksTapsOnlyWhileADialogDimsTheScreen)
{
    screen->addButton(5, 0, 0, 100, 100);
    enterScreen();

    tap(50, 50);
    EXPECT_EQ(log, screenClick(5, {50, 50}));

    openDialog("dialog");
    testsupport::runSeconds(0.3);
    log.clear();
    tap(50, 50);
    // The tap reaches the screen as a click of the fading layer, whose tag no screen handles.
    EXPECT_EQ(log, screenClick(-1, {50, 50}));
}

} // namespace
