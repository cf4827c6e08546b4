/*
 * Sends touches to a slider and compares the exact list of events it reports, then checks its
 * clamping and its drawing. The fixture's callback stores each event with the percent read at that
 * moment, so the list shows whether the value had already changed when the event was sent. Touch x
 * maps straight to the value: the bar is 200 wide with a maximum of 10000, so one point is 50.
 */
#include "WidgetsFixture.h"

#include "engine/events/InputFeed.h"
#include "engine/widgets/Slider.h"

using namespace engine;
using testsupport::move;
using testsupport::press;
using testsupport::release;
using testsupport::runFrames;

namespace {

// A 200 x 20 slider from x 0 to 200 of the scene, centred at y 100, maximum 10000.
class SliderTest : public WidgetsFixture {
protected:
    void SetUp() override
    {
        WidgetsFixture::SetUp();
        writePicture("bar.png", testsupport::solidImage(200, 20, {90, 90, 90, 255}));
        writePicture("knob.png", testsupport::solidImage(30, 30, {240, 240, 240, 255}));
        writePicture("knob-down.png", testsupport::solidImage(30, 30, {250, 200, 0, 255}));
        writePicture("fill.png", testsupport::solidImage(200, 20, {0, 160, 0, 255}));
        slider = Slider::create("bar.png", "knob.png", "knob-down.png", "fill.png");
        slider->setMaxPercent(10000);
        slider->setPosition(100, 100);
        slider->setEventCallback([this](Slider* sender, Slider::EventType type) {
            events.push_back({type, sender->getPercent()});
        });
        scene->addChild(slider);
        runFrames(1);
    }

    struct Sent {
        Slider::EventType type;
        int percent;
        bool operator==(const Sent& other) const { return type == other.type && percent == other.percent; }
    };

    Slider* slider = nullptr;
    std::vector<Sent> events;
};

using Type = Slider::EventType;

} // namespace

TEST_F(SliderTest, TapSendsPressedThenThePercentThenReleased)
{
    // The press is reported before the value moves, hence 0; then x 50 of 200 gives 2500.
    press({50, 100});
    release({50, 100});
    EXPECT_EQ(events, (std::vector<Sent>{{Type::KNOB_PRESSED, 0}, {Type::PERCENT_CHANGED, 2500}, {Type::KNOB_RELEASED, 2500}}));
    EXPECT_EQ(static_cast<int>(Type::KNOB_RELEASED), 2);
}

TEST_F(SliderTest, ReleaseComesAfterTheLastPercentOfADragAndAppliesWhereTheFingerLeaves)
{
    // x 20, 100 and 150 give 1000, 5000 and 7500. The release at 240 lies past the bar's end, so
    // it is clamped to 10000 and sent as a change before the release event.
    press({20, 100});
    move({100, 100});
    move({150, 140}); // off the bar: the knob still follows along x
    release({240, 160});
    EXPECT_EQ(events, (std::vector<Sent>{{Type::KNOB_PRESSED, 0},
                                         {Type::PERCENT_CHANGED, 1000},
                                         {Type::PERCENT_CHANGED, 5000},
                                         {Type::PERCENT_CHANGED, 7500},
                                         {Type::PERCENT_CHANGED, 10000},
                                         {Type::KNOB_RELEASED, 10000}}));
    EXPECT_EQ(slider->getPercent(), 10000);
}

TEST_F(SliderTest, CancelledTouchEndsWithCancelled)
{
    press({100, 100});
    // The cancel arrives at x 120, which would be 6000, but the value stays at the 5000 of the
    // press.
    input::touchCancelled(0, {120, 100});
    runFrames(1);
    EXPECT_EQ(events, (std::vector<Sent>{{Type::KNOB_PRESSED, 0}, {Type::PERCENT_CHANGED, 5000}, {Type::KNOB_CANCELLED, 5000}}));
}

TEST_F(SliderTest, PercentIsClampedAndSetSilently)
{
    slider->setPercent(12000);
    EXPECT_EQ(slider->getPercent(), 10000);
    slider->setPercent(-5);
    EXPECT_EQ(slider->getPercent(), 0);
    slider->setPercent(4000);
    // Lowering the maximum pulls the current value down with it, from 4000 to 100, also without an
    // event.
    slider->setMaxPercent(100);
    EXPECT_EQ(slider->getPercent(), 100);
    EXPECT_TRUE(events.empty());

    slider->setEnabled(false);
    press({50, 100});
    release({50, 100});
    EXPECT_TRUE(events.empty()) << "a disabled slider ignores touches";
}

TEST_F(SliderTest, DrawsTheProgressUpToTheKnobAndThePressedKnobWhileHeld)
{
    slider->setPercent(5000);
    Image frame = drawFrame(*scene);
    // Captures frame by reference, so it reads whichever picture was last assigned to it.
    const auto at = [&frame](int x, int y) { return testsupport::pixelFromBottom(frame, x, y); };
    EXPECT_EQ(at(40, 100), Color4B(0, 160, 0, 255)) << "filled left of the knob";
    EXPECT_EQ(at(160, 100), Color4B(90, 90, 90, 255)) << "bare bar right of it";
    // The 30-high knob reaches y 115 and the 20-high bar ends at 110, so 112 shows the knob alone.
    EXPECT_EQ(at(100, 112), Color4B(240, 240, 240, 255)) << "the knob stands out of the bar";

    // x 100 is already 5000, so the press changes the knob's picture without moving it.
    press({100, 100});
    frame = drawFrame(*scene);
    EXPECT_EQ(at(100, 112), Color4B(250, 200, 0, 255));
    release({100, 100});
    frame = drawFrame(*scene);
    EXPECT_EQ(at(100, 112), Color4B(240, 240, 240, 255));
}
