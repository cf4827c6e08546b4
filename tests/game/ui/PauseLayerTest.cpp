/*
 * Pauses a real run and checks the overlay that covers it: its layout, its pulse, and what its two
 * buttons, the back key and stray taps do. Tests reach the overlay through the pause button and
 * find it again by name, so a null result means that it has gone. Effects outside the scene are
 * read from the audio event log, the host's recorded calls and a notification recorder. These are
 * cleared or created just before the step under test, so that starting and pausing the run leave
 * nothing in them.
 */
#include "OverlayFixture.h"

#include "game/ui/KvoLabel.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"

using testsupport::pressBack;
using testsupport::runSeconds;
using testsupport::tap;

namespace {

// The music tracks started since the log was last cleared, in order.
std::vector<std::string> musicStarted()
{
    // The log holds other events too; a started event that loops is what counts as music here.
    std::vector<std::string> tracks;
    for (const engine::AudioEvent& event : engine::AudioEngine::getInstance().getEventLog()) {
        if (event.type == engine::AudioEvent::Type::STARTED && event.loop) tracks.push_back(event.file);
    }
    return tracks;
}

class PauseLayerTest : public PausedRunTest {};

TEST_F(PauseLayerTest, PausingCoversTheRunWithTheOverlay)
{
    GamePlayScene* const scene = playRun();
    // Starting the run may already have logged music, so the log is emptied right before the
    // pause.
    engine::AudioEngine::getInstance().clearEventLog();
    tap(scene->getChildByTag(GamePlayScene::TAG_PAUSE_BUTTON)->getPosition());
    ASSERT_EQ(scene->getRunState(), PAUSED);
    PauseLayer* const overlay = overlayOf(*scene);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), scene);
    EXPECT_EQ(overlay->getLocalZOrder(), 5);
    EXPECT_EQ(overlay->getColor(), engine::Color3B::white());
    EXPECT_EQ(overlay->getContentSize(), engine::Size(W, H));
    EXPECT_EQ(musicStarted(), std::vector<std::string>{"sounds/Music Pause.mp3"});

    // The overlay's parts hang on this height: resume on it, home 175 points below, the title 230
    // points above.
    const float y0 = H * 0.45f;
    const engine::Color3B dark{48, 21, 30};
    const engine::Node* const resume = overlay->getChildByTag(PauseLayer::TAG_RESUME);
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(resume->getPosition(), engine::Vec2(W / 2.0f, y0));
    EXPECT_FLOAT_EQ(resume->getScale(), 0.72f);
    EXPECT_EQ(resume->getColor(), dark);
    const engine::Node* const icon = resume->getChildByName("icon");
    ASSERT_NE(icon, nullptr);
    // The icon is a child of the button, so its middle is half the button's unscaled content size;
    // the button's scale of 0.72 does not enter.
    EXPECT_EQ(icon->getPosition(), engine::Vec2(resume->getContentSize().width / 2.0f, resume->getContentSize().height / 2.0f));
    EXPECT_EQ(icon->getColor(), engine::Color3B::white());

    const engine::Node* const home = overlay->getChildByTag(PauseLayer::TAG_HOME);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getPosition(), engine::Vec2(W / 2.0f, y0 - 175.0f));

    const KvoLabel* title = nullptr;
    for (const engine::Node* child : overlay->getChildren()) {
        if (const auto* const label = dynamic_cast<const KvoLabel*>(child)) title = label;
    }
    ASSERT_NE(title, nullptr);
    // The translation breaks the line where it marks it.
    EXPECT_EQ(title->getString(), "game\npaused");
    EXPECT_EQ(title->getPosition(), engine::Vec2(W / 2.0f, y0 + 230.0f));
    EXPECT_FLOAT_EQ(title->getTTFConfig().fontSize, 86.0f);
    EXPECT_FLOAT_EQ(title->getLineSpacing(), -10.0f);
    EXPECT_EQ(title->getTextColor(), engine::Color4B(48, 21, 30, 255));
}

TEST_F(PauseLayerTest, TheOverlayAndThePlayIconPulse)
{
    GamePlayScene* const scene = pauseRun();
    const PauseLayer* const overlay = overlayOf(*scene);
    const engine::Node* const icon = overlay->getChildByTag(PauseLayer::TAG_RESUME)->getChildByName("icon");
    struct Moment {
        double seconds;
        int opacity;
        float iconScale;
    };
    // From the pause: 1.5 s up to the bright end, 1.5 s back, again and again.
    const Moment moments[] = {{1.5, 239, 1.05f}, {3.0, 168, 0.9f}, {4.5, 239, 1.05f}, {6.0, 168, 0.9f}};
    // One frame is counted as already passed since the pause, so the first wait is 1.5 s less a
    // frame. Later waits are the difference between two moments, such as 3.0 - 1.5 = 1.5 s.
    double elapsed = testsupport::FRAME_TIME;
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.seconds);
        runSeconds(moment.seconds - elapsed);
        elapsed = moment.seconds;
        EXPECT_NEAR(overlay->getOpacity(), moment.opacity, 1);
        EXPECT_NEAR(icon->getScale(), moment.iconScale, 0.01f);
    }
}

TEST_F(PauseLayerTest, TheResumeButtonOrTheBackKeyResumesTheRun)
{
    // Each round starts and pauses a new run, so the second does not depend on how the first
    // ended.
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "resume button" : "back key");
        GamePlayScene* const scene = pauseRun();
        // Mid-pulse: the icon is larger than at rest and the button still answers where it lies.
        runSeconds(0.75);
        engine::AudioEngine::getInstance().clearEventLog();
        host.calls.clear();
        // Created after the pause and local to the round, so the names it holds come from this way
        // of resuming.
        const NotificationRecorder notifications;
        if (byButton) {
            // The two ways differ in one point: the button posts the resume notification, the back
            // key resumes without it. The state, speed, host call and music checked below are the
            // same for both.
            tap(middleOf(*overlayOf(*scene)->getChildByTag(PauseLayer::TAG_RESUME)));
            EXPECT_EQ(notifications.names, std::vector<std::string>{RESUME_PLAY_NOTIFICATION});
        } else {
            pressBack();
            EXPECT_TRUE(notifications.names.empty());
        }
        EXPECT_EQ(scene->getRunState(), PLAYING);
        EXPECT_EQ(overlayOf(*scene), nullptr);
        EXPECT_FLOAT_EQ(scene->getPhysicsSpeed(), 4.2f);
        EXPECT_EQ(host.calls, std::vector<std::string>{"keepScreenOn true"});
        EXPECT_EQ(musicStarted(), std::vector<std::string>{"sounds/Music Gameplay.mp3"});
    }
}

TEST_F(PauseLayerTest, TapsOutsideTheTwoButtonsDoNothing)
{
    GamePlayScene* const scene = pauseRun();
    const PauseLayer* const overlay = overlayOf(*scene);
    const engine::Node* const resume = overlay->getChildByTag(PauseLayer::TAG_RESUME);
    const engine::Vec2 resumeMiddle = middleOf(*resume);
    // The last place uses the bounding box, which includes the button's scale, where the content
    // size would not. With a content width of 200, a scale of 0.72 gives a box of 144, so the tap
    // lands 72 + 5 = 77 points right of the middle.
    const engine::Vec2 places[] = {
        {20.0f, 20.0f},                                       // the bottom corner
        scene->getChildByTag(GamePlayScene::TAG_PAUSE_BUTTON)->getPosition(),
        scene->getChildByTag(GamePlayScene::TAG_ORB_ICON)->getPosition(),
        {W / 2.0f, H * 0.45f + 230.0f},                       // the title
        {resumeMiddle.x + resume->getBoundingBox().size.width / 2.0f + 5.0f, resumeMiddle.y},  // just right of resume
    };
    for (const engine::Vec2& place : places) {
        SCOPED_TRACE(testing::Message() << place.x << ", " << place.y);
        tap(place);
        EXPECT_EQ(scene->getRunState(), PAUSED);
        // Compared with the pointer taken before the taps, so an overlay closed and built anew
        // would fail too.
        EXPECT_EQ(overlayOf(*scene), overlay);
        EXPECT_TRUE(scene->getFadingLayer()->getChildren().empty());
    }
}

TEST_F(PauseLayerTest, ATapThatLeavesTheButtonDoesNotResume)
{
    GamePlayScene* const scene = pauseRun();
    const engine::Vec2 resume = middleOf(*overlayOf(*scene)->getChildByTag(PauseLayer::TAG_RESUME));
    testsupport::press(resume);
    // The finger moves away before it lifts, and both happen at the same place outside the button.
    testsupport::move({20.0f, 20.0f});
    testsupport::release({20.0f, 20.0f});
    EXPECT_EQ(scene->getRunState(), PAUSED);
    EXPECT_NE(overlayOf(*scene), nullptr);
}

TEST_F(PauseLayerTest, HomeAsksForConfirmationAboveTheOverlay)
{
    GamePlayScene* const scene = pauseRun();
    // In place before the home button is tapped, so it would catch a notification posted by the
    // tap or while the dialog pops in.
    const NotificationRecorder notifications;
    QuitNow* const dialog = openQuitDialog(*scene);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(scene->getRunState(), PAUSED);
    EXPECT_NE(overlayOf(*scene), nullptr);
    // The dialog is a child of the fading layer, so that layer must be ordered above the overlay
    // for the question to appear on top.
    EXPECT_GT(scene->getFadingLayer()->getLocalZOrder(), PauseLayer::Z_ORDER);
    EXPECT_TRUE(notifications.names.empty());
}

} // namespace
