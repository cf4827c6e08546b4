#include "WidgetsFixture.h"

#include "engine/widgets/ListView.h"
#include "engine/widgets/TouchableImage.h"

#include <algorithm>

using namespace engine;
using testsupport::move;
using testsupport::press;
using testsupport::release;
using testsupport::runFrames;
using Strings = std::vector<std::string>;

namespace {

// A 200 x 400 list at (0, 100) of the scene, with `count` touch-enabled items 100 high.
class ListViewTest : public WidgetsFixture {
protected:
    void build(int count)
    {
        list = ListView::create();
        list->setContentSize({200, 400});
        list->setPosition(0, 100);
        scene->addChild(list);
        for (int i = 0; i < count; ++i) {
            Widget* const item = Widget::create();
            item->setContentSize({200, 100});
            item->setTouchEnabled(true);
            item->setTouchCallback(logTouches("item" + std::to_string(i)));
            list->pushBackCustomItem(item);
        }
        runFrames(1);
    }

    float offset() const { return list->getInnerContainer()->getPositionY(); }

    // A finger drag from (100, y) by `distance` in steps of `step`, one frame apart.
    static void drag(float y, float distance, float step)
    {
        press({100, y});
        const int steps = static_cast<int>(std::fabs(distance / step) + 0.5f);
        for (int i = 1; i <= steps; ++i) {
            move({100, y + distance * static_cast<float>(i) / static_cast<float>(steps)});
        }
    }

    // Frames until the list stops (at most `limit`), recording every offset on the way.
    std::vector<float> settle(int limit = 600)
    {
        std::vector<float> seen;
        for (int i = 0; i < limit && list->isScrolling(); ++i) {
            runFrames(1);
            seen.push_back(offset());
        }
        return seen;
    }

    ListView* list = nullptr;
};

} // namespace

TEST_F(ListViewTest, ItemsStackFromTheTopAndTheListShowsItsTop)
{
    build(6);
    EXPECT_EQ(list->getInnerContainer()->getContentSize(), Size(200, 600));
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 500));
    EXPECT_EQ(list->getItem(5)->getPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(offset(), -200.0f);

    list->jumpToBottom();
    EXPECT_FLOAT_EQ(offset(), 0.0f);
    list->scrollToTop(0.5f, true);
    runFrames(15);
    EXPECT_LT(offset(), -100.0f) << "eased: more than half the way after half the time";
    EXPECT_GT(offset(), -200.0f);
    runFrames(16);
    EXPECT_FLOAT_EQ(offset(), -200.0f);
    EXPECT_FALSE(list->isScrolling());

    // A short list fills the view from the top and cannot move.
    list->removeAllItems();
    list->pushBackCustomItem(Widget::create());
    EXPECT_EQ(list->getInnerContainer()->getContentSize(), Size(200, 400));
    EXPECT_FLOAT_EQ(offset(), 0.0f);
}

TEST_F(ListViewTest, DragScrollsTheListAndCancelsTheItemsTouch)
{
    build(10);
    // Item 2 covers y 200..300 of the scene at first.
    drag(250, 80, 20);
    EXPECT_FLOAT_EQ(offset(), -600.0f + 80.0f) << "the content follows the finger from where it came down";
    release({100, 330});
    EXPECT_EQ(log, (Strings{"item2 began", "item2 cancelled"})) << "the first move past the threshold takes it over";
}

TEST_F(ListViewTest, SmallMovesStillTapTheItem)
{
    build(10);
    press({100, 250});
    move({100, 256});
    release({100, 256});
    EXPECT_EQ(log, (Strings{"item2 began", "item2 moved", "item2 ended"}));
    EXPECT_FLOAT_EQ(offset(), -600.0f);
}

TEST_F(ListViewTest, PullingPastAnEndIsResistedLimitedAndSpringsBack)
{
    build(10);
    // Pull the top down by 120: the list is at its top, so the content follows at half the speed.
    drag(250, -120, 20);
    EXPECT_NEAR(offset(), -600.0f - 60.0f, 1e-3f);
    // The finger's way back brings the content back the same way.
    move({100, 250});
    EXPECT_NEAR(offset(), -600.0f, 1e-3f);
    // Far further: never more than a quarter of the list's height past the end.
    for (int i = 1; i <= 20; ++i) {
        move({100, 250.0f - 30.0f * static_cast<float>(i)});
    }
    EXPECT_NEAR(offset(), -600.0f - 100.0f, 1e-3f);
    release({100, -350});
    settle();
    EXPECT_FLOAT_EQ(offset(), -600.0f);

    // At the bottom end the same.
    list->jumpToBottom();
    drag(250, 200, 20);
    release({100, 450});
    const std::vector<float> seen = settle();
    ASSERT_FALSE(seen.empty());
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 0.0f) << "it overshoots";
    EXPECT_LE(*std::max_element(seen.begin(), seen.end()), 100.0f);
    EXPECT_FLOAT_EQ(offset(), 0.0f) << "and comes back to rest exactly at the end";
    EXPECT_FALSE(list->isScrolling());
}

TEST_F(ListViewTest, WithoutBounceTheListStopsAtItsEnds)
{
    build(10);
    list->setBounceEnabled(false);
    drag(250, -120, 20);
    EXPECT_FLOAT_EQ(offset(), -600.0f);
    release({100, 130});
    list->jumpToBottom();
    drag(150, 200, 50);
    release({100, 350});
    EXPECT_FLOAT_EQ(offset(), 0.0f);
    settle();
    EXPECT_FLOAT_EQ(offset(), 0.0f);
}

TEST_F(ListViewTest, ReleasedFlingCoastsOnTheGameClockAndSlowsToAStop)
{
    build(30); // 3000 high: room to coast
    drag(150, 150, 50); // 50 points a frame: 3000 points a second
    const float released = offset();
    release({100, 300});
    EXPECT_TRUE(list->isScrolling());
    const std::vector<float> seen = settle();
    ASSERT_GT(seen.size(), 10u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "it keeps moving the way it was flung";
    EXPECT_GT(seen[1] - seen[0], seen.back() - seen[seen.size() - 2]) << "and slows down";
    // Coasting covers about speed x 0.35 s.
    EXPECT_NEAR(offset() - released, 3000.0f * 0.35f, 150.0f);
    EXPECT_FALSE(list->isScrolling());

    // A finger that rests before it lets go does not fling.
    drag(150, 150, 50);
    runFrames(12);
    const float rested = offset();
    release({100, 300});
    settle();
    EXPECT_FLOAT_EQ(offset(), rested);
}

TEST_F(ListViewTest, TapOnAMovingListStopsItAndSelectsNothing)
{
    build(30);
    drag(150, 150, 50);
    release({100, 300});
    runFrames(3);
    ASSERT_TRUE(list->isScrolling());
    log.clear();
    const Vec2 spot{100, 250};
    press(spot);
    const float stopped = offset();
    release(spot);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(log.back().substr(log.back().find(' ')), " cancelled");
    runFrames(5);
    EXPECT_FLOAT_EQ(offset(), stopped);
    EXPECT_FALSE(list->isScrolling());
}

TEST_F(ListViewTest, ItemsOutsideTheListsRectangleTakeNoTouches)
{
    build(10);
    // Item 0 sits above the list's top edge (y 500 of the scene), out of view.
    press({100, 550});
    release({100, 550});
    EXPECT_TRUE(log.empty());
}

TEST_F(ListViewTest, DefaultItemsAreCopiesOfTheModel)
{
    build(0);
    Widget* const model = Widget::create();
    model->setContentSize({200, 165});
    model->setTouchEnabled(true);
    model->setName("row");
    model->addChild(Widget::create(), 0, "inside");
    list->setItemModel(model);
    for (int i = 0; i < 3; ++i) list->pushBackDefaultItem();
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(model->getParent(), nullptr);
    EXPECT_NE(list->getItem(0), list->getItem(1));
    for (Widget* item : list->getItems()) {
        EXPECT_EQ(item->getName(), "row");
        EXPECT_EQ(item->getContentSize(), Size(200, 165));
        EXPECT_TRUE(item->isTouchEnabled());
        EXPECT_NE(item->getChildByName("inside"), nullptr);
    }
    list->getItem(0)->setContentSize({200, 100});
    EXPECT_EQ(list->getItem(1)->getContentSize(), Size(200, 165));

    // Custom items stack with the copies.
    Widget* const spacer = Widget::create();
    spacer->setContentSize({200, 120});
    list->pushBackCustomItem(spacer);
    EXPECT_EQ(list->getInnerContainer()->getContentSize(), Size(200, 100 + 2 * 165 + 120));
}

TEST_F(ListViewTest, ItemsAreDrawnOnlyInsideTheList)
{
    writePicture("row.png", testsupport::solidImage(200, 100, {200, 200, 200, 255}));
    list = ListView::create();
    list->setContentSize({200, 150});
    list->setPosition(0, 20);
    scene->addChild(list);
    for (int i = 0; i < 3; ++i) {
        list->pushBackCustomItem(TouchableImage::create("row.png"));
    }
    // At its top the rows hang out below the list, at its bottom above it.
    for (const bool atTop : {true, false}) {
        atTop ? list->jumpToTop() : list->jumpToBottom();
        const Image frame = drawFrame(*scene);
        EXPECT_EQ(testsupport::pixelFromBottom(frame, 100, 25), Color4B(200, 200, 200, 255));
        EXPECT_EQ(testsupport::pixelFromBottom(frame, 100, 165), Color4B(200, 200, 200, 255));
        EXPECT_EQ(testsupport::pixelFromBottom(frame, 100, 175), Color4B(0, 0, 0, 255)) << "above the list";
        EXPECT_EQ(testsupport::pixelFromBottom(frame, 100, 15), Color4B(0, 0, 0, 255)) << "below the list";
    }
}
