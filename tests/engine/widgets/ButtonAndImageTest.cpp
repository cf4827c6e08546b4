/*
 * Drives push buttons and touchable images with synthetic touches and checks two results: the
 * callbacks, gathered in the shared log, and the pixels of an offscreen frame. The 40 x 40
 * pictures are centred on (100, 100), so they cover 80 to 120 on both axes, and the points touched
 * or sampled are chosen against that square. Touch phases and the button's click go to the same
 * log, so one comparison proves both what was sent and in which order.
 */
#include "WidgetsFixture.h"

#include "engine/widgets/PushButton.h"
#include "engine/widgets/TouchableImage.h"

using namespace engine;
using testsupport::move;
using testsupport::press;
using testsupport::release;
using testsupport::tap;
using Strings = std::vector<std::string>;

namespace {

constexpr Color4B RED{220, 30, 30, 255};
constexpr Color4B BLUE{30, 30, 220, 255};
constexpr Color4B BLACK{0, 0, 0, 255};

class ButtonAndImageTest : public WidgetsFixture {
protected:
    void SetUp() override
    {
        WidgetsFixture::SetUp();
        writePicture("up.png", testsupport::solidImage(40, 40, RED));
        writePicture("down.png", testsupport::solidImage(40, 40, BLUE));
    }

    PushButton* addButton()
    {
        PushButton* const button = PushButton::create("up.png", "down.png");
        button->setPosition(100, 100);
        button->setTouchCallback(logTouches("button"));
        button->setTouchEndedCallback([this](PushButton*) { log.push_back("clicked"); });
        scene->addChild(button);
        return button;
    }

    // Draws a new frame on each call, so it shows the state at that moment; y counts from the
    // bottom, as in the scene.
    Color4B pixel(int x, int y) { return testsupport::pixelFromBottom(drawFrame(*scene), x, y); }
};

} // namespace

TEST_F(ButtonAndImageTest, ButtonClicksOnlyWhenTheTouchEndsOnIt)
{
    PushButton* const button = addButton();
    EXPECT_EQ(button->getContentSize(), Size(40, 40));
    tap(110, 110);
    EXPECT_EQ(log, (Strings{"button began", "button ended", "clicked"}));

    log.clear();
    press({110, 110});
    // This one move leaves the button, yet it is still reported as moved; ending outside turns the
    // release into a cancel with no click.
    move({200, 200});
    release({200, 200});
    EXPECT_EQ(log, (Strings{"button began", "button moved", "button cancelled"}));

    log.clear();
    button->setEnabled(false);
    tap(110, 110);
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonAndImageTest, PressedButtonShowsItsPressedPictureGrownOrNot)
{
    PushButton* const button = addButton();
    EXPECT_EQ(pixel(100, 100), RED);
    // The unpressed right edge is at 120, so 121 is background; at 110 % the half width is 22 and
    // the edge moves to 122.
    EXPECT_EQ(pixel(121, 100), BLACK);

    press({100, 100});
    EXPECT_EQ(pixel(100, 100), BLUE);
    EXPECT_EQ(pixel(121, 100), BLUE) << "zoomed to 110 %: 44 points wide";
    move({150, 150});
    EXPECT_EQ(pixel(100, 100), RED) << "the finger slid off";
    release({150, 150});

    button->setZoomOnPress(false);
    press({100, 100});
    EXPECT_EQ(pixel(100, 100), BLUE);
    EXPECT_EQ(pixel(121, 100), BLACK);
    release({100, 100});
}

TEST_F(ButtonAndImageTest, ButtonSwallowsTheTouchFromWhatLiesBehind)
{
    // The image is added first and so lies under the button at the same place. No "image" line in
    // the log shows that the touch didn't reach it.
    TouchableImage* const behind = TouchableImage::create("up.png");
    behind->setPosition(100, 100);
    behind->setTouchEnabled(true);
    behind->setTouchCallback(logTouches("image"));
    scene->addChild(behind);
    addButton();
    tap(100, 100);
    EXPECT_EQ(log, (Strings{"button began", "button ended", "clicked"}));
}

TEST_F(ButtonAndImageTest, ImageTakesTouchesOnlyWhenEnabled)
{
    TouchableImage* const image = TouchableImage::create("up.png");
    image->setPosition(100, 100);
    image->setTouchCallback(logTouches("image"));
    scene->addChild(image);
    tap(100, 100);
    EXPECT_TRUE(log.empty()) << "touch is off until enabled";

    image->setTouchEnabled(true);
    press({100, 100});
    move({105, 100});
    release({105, 100});
    // Hidden while still enabled: the tap after this must add nothing to the three phases already
    // logged.
    image->setVisible(false);
    tap(100, 100);
    EXPECT_EQ(log, (Strings{"image began", "image moved", "image ended"}));
}

TEST_F(ButtonAndImageTest, ImageCallbackMayRemoveTheImage)
{
    TouchableImage* const image = TouchableImage::create("up.png");
    image->setPosition(100, 100);
    image->setTouchEnabled(true);
    image->setTouchCallback([](Widget* sender, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) sender->removeFromParent();
    });
    scene->addChild(image);
    tap(100, 100);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tap(100, 100);
}

TEST_F(ButtonAndImageTest, ImageFadesAndMissingPicturesDrawNothing)
{
    TouchableImage* const image = TouchableImage::create("up.png");
    image->setPosition(100, 100);
    image->setOpacity(128);
    scene->addChild(image);
    // About half opacity over the black background: 220 * 128 / 255 is about 110 and 30 * 128 /
    // 255 about 15.
    const Color4B faded = pixel(100, 100);
    EXPECT_NEAR(faded.r, 110, 2);
    EXPECT_EQ(faded.g, 15);

    TouchableImage* const missing = TouchableImage::create("nothing.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
    PushButton* const blank = PushButton::create("nothing.png");
    ASSERT_NE(blank, nullptr);
    scene->addChild(missing);
    scene->addChild(blank);
    // The colour doesn't matter here; the call is made to draw a frame with both empty widgets in
    // the scene.
    pixel(0, 0);
}
