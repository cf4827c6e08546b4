/*
 * Checks the how-to-play dialog: its layout, its opening sound and its hold on the screen's info
 * button. Each test opens it on the fading layer through openInfo, and those that need it at rest
 * let 0.25 s pass for the pop-in. The info button is hidden for as long as the dialog is open and
 * has to come back however it goes: by its close button, by the back key or when a newer dialog
 * replaces it.
 */
#include "DialogScreenFixture.h"

#include "game/ui/Info.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"

using testsupport::pressBack;
using testsupport::runFrames;
using testsupport::runSeconds;
using testsupport::tap;

namespace {

class InfoTest : public DialogScreenTest {
protected:
    Info* openInfo()
    {
        Info* const info = Info::createDialog(screen->getFadingLayer());
        // Recorded without stopping, as the function returns a value. Tests that go on to use the
        // pointer assert on it themselves.
        EXPECT_NE(info, nullptr);
        if (info != nullptr) info->show();
        return info;
    }
};

TEST_F(InfoTest, ATitleAndSixIllustratedHints)
{
    Info* const info = openInfo();
    ASSERT_NE(info, nullptr);
    // The frame is scaled during the pop-in, and convertToWorldSpace below includes that scale, so
    // positions are read only once it has settled.
    runSeconds(0.25);
    const engine::Node* const frame = frameOf(*info);
    const float frameHeight = 870.0f;
    EXPECT_EQ(frame->getContentSize(), engine::Size(630.0f, frameHeight));

    // Looks at direct children only. The captions hang on the pictures, so the title is the one
    // label found here.
    const std::vector<const KvoLabel*> titles = labelsOf(*frame);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->getString(), "how to play");
    EXPECT_FLOAT_EQ(titles[0]->getTTFConfig().fontSize, 67.0f);

    // The close button lies in the top-right corner of the screen, beyond the frame.
    const engine::Node* const close = frame->getChildByTag(Info::TAG_CLOSE);
    ASSERT_NE(close, nullptr);
    // The button is a child of the frame, so its position has to be converted before it is
    // compared with the screen's corner. On a screen of 800 by 1420 it is due at (750, 1370),
    // while the centred frame ends at (715, 1145).
    const engine::Vec2 closeOnScreen = frame->convertToWorldSpace(close->getPosition());
    EXPECT_NEAR(closeOnScreen.x, visible.width - 50.0f, 0.01f);
    EXPECT_NEAR(closeOnScreen.y, visible.height - 50.0f, 0.01f);

    // y is a fraction of the frame's height and captionAt a fraction of the picture's own size.
    // The first picture is due at 870 * 0.69 = 600.3. Rows are matched to pictures by index, so
    // they must keep the order in which the dialog adds its children.
    const struct {
        float y;
        engine::Vec2 captionAt;
        const char* caption;
    } hints[] = {
        {0.69f, {0.5f, 0.5f}, "tilt your phone to steer the bot"},
        {0.59f, {0.35f, 0.5f}, "cracked platforms crumble\nafter one bounce"},
        {0.47f, {0.5f, 0.35f}, "dodge the critters, or get the horns\nand knock them out of the sky"},
        {0.34f, {0.5f, 0.47f}, "wings fly you up, horns beat critters,\nthe magnet pulls in every orb"},
        {0.21f, {0.5f, 0.5f}, "collect orbs to buy accessories"},
        {0.1f, {0.5f, 0.5f}, "never land on the spikes!"},
    };
    std::vector<const engine::Sprite*> pictures;
    for (const engine::Node* child : frame->getChildren()) {
        // The close button is left out by identity, because it would upset both the count and the
        // pairing by index if it were a sprite too.
        if (child != close && dynamic_cast<const engine::Sprite*>(child) != nullptr) {
            pictures.push_back(static_cast<const engine::Sprite*>(child));
        }
    }
    // Fatal, because the loop uses one index for both lists.
    ASSERT_EQ(pictures.size(), std::size(hints));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(hints[i].caption);
        const engine::Sprite& picture = *pictures[i];
        EXPECT_EQ(picture.getPosition(), engine::Vec2(315.0f, frameHeight * hints[i].y));
        const std::vector<const KvoLabel*> captions = labelsOf(picture);
        ASSERT_EQ(captions.size(), 1u);
        EXPECT_EQ(captions[0]->getString(), hints[i].caption);
        EXPECT_FLOAT_EQ(captions[0]->getTTFConfig().fontSize, 24.0f);
        EXPECT_EQ(captions[0]->getTextColor(), engine::Color4B(0, 0, 0, 255));
        const engine::Size& size = picture.getContentSize();
        EXPECT_EQ(captions[0]->getPosition(),
                  engine::Vec2(size.width * hints[i].captionAt.x, size.height * hints[i].captionAt.y));
    }
}

TEST_F(InfoTest, WhileOpenTheInfoButtonIsHidden)
{
    Info* const info = openInfo();
    ASSERT_NE(info, nullptr);
    // At once, not after the pop-in.
    EXPECT_FALSE(infoButton->isVisible());
    runSeconds(0.25);

    // A second show changes nothing.
    info->show();
    runFrames(1);
    EXPECT_EQ(screen->getFadingLayer()->getChildrenCount(), 1u);
    EXPECT_FALSE(infoButton->isVisible());
    // A pop-in started again by the second show would leave a different scale one frame later.
    EXPECT_FLOAT_EQ(frameOf(*info)->getScale(), 1.0f);

    // The button's position is relative to the frame, while tap takes a point on the screen.
    tap(frameOf(*info)->convertToWorldSpace(frameOf(*info)->getChildByTag(Info::TAG_CLOSE)->getPosition()));
    // Back as the shrink starts; the dialog goes once it is over.
    EXPECT_TRUE(infoButton->isVisible());
    EXPECT_EQ(screen->getFadingLayer()->getChildrenCount(), 1u);
    runSeconds(0.2);
    EXPECT_TRUE(screen->getFadingLayer()->getChildren().empty());
    EXPECT_TRUE(infoButton->isVisible());
}

TEST_F(InfoTest, TheBackKeyClosesItLikeItsCloseButton)
{
    openInfo();
    runSeconds(0.25);
    pressBack();
    EXPECT_TRUE(infoButton->isVisible());
    runSeconds(0.2);
    EXPECT_TRUE(screen->getFadingLayer()->getChildren().empty());
    // The screen's own back handling was not reached.
    EXPECT_TRUE(log.empty());
}

TEST_F(InfoTest, ReplacedByANewerDialogItGivesTheInfoButtonBack)
{
    openInfo();
    runSeconds(0.25);
    // Nobody hides the first dialog here, so the button's return can't depend on the hide being
    // run.
    openDialog("newer");
    EXPECT_TRUE(infoButton->isVisible());
    EXPECT_EQ(screen->getFadingLayer()->getChildrenCount(), 1u);
}

TEST_F(InfoTest, OpeningPlaysThePageSoundAtTheSoundVolume)
{
    // Set before opening, as the volume is checked on the event that starts the sound.
    game.setSoundVolume(0.8f);
    // Drops whatever was logged during the setup, so the list below holds only sounds started from
    // here on.
    engine::AudioEngine::getInstance().clearEventLog();
    openInfo();
    runFrames(1);
    std::vector<std::string> started;
    for (const engine::AudioEvent& event : engine::AudioEngine::getInstance().getEventLog()) {
        if (event.type != engine::AudioEvent::Type::STARTED) continue;
        started.push_back(event.file);
        EXPECT_FLOAT_EQ(event.volume, 0.8f);
    }
    // Comparing whole lists catches a missing sound as well as a second one.
    EXPECT_EQ(started, std::vector<std::string>{"sounds/UI_Button_7.mp3"});
}

} // namespace
