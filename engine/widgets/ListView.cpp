/*
 * Stacks items in an inner container and scrolls by moving that container. ScrollMotion holds the
 * offset: 0 shows the bottom of the content, and the low limit, view height minus content height,
 * shows its top. Touches, jumps and update change the offset, and applyOffset then copies it to
 * the container, so a new offset shows only after that call. Adding or removing items and changing
 * the margin or the list's size lead to layoutItems, which sets positions and limits together.
 */
#include "engine/widgets/ListView.h"

#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {
namespace {

double gameTime()
{
    return Director::getInstance().getGameTime();
}

} // namespace

ListView* ListView::create()
{
    auto* list = new (std::nothrow) ListView();
    return autoreleaseIfInitialised(list, list && list->init());
}

bool ListView::init()
{
    if (!Widget::init()) {
        return false;
    }
    innerContainer = Widget::create();
    if (innerContainer == nullptr) {
        return false;
    }
    addChild(innerContainer);
    setTouchEnabled(true);
    return true;
}

void ListView::pushBackDefaultItem()
{
    if (itemModel) {
        pushBackCustomItem(itemModel->clone());
    }
}

void ListView::pushBackCustomItem(Widget* item)
{
    // An item that already has a parent is refused, not moved over. The null test also covers a
    // failed clone.
    if (item == nullptr || item->getParent() != nullptr) {
        return;
    }
    innerContainer->addChild(item);
    items.push_back(item);
    layoutItems();
}

void ListView::removeItem(std::size_t index)
{
    if (index >= items.size()) {
        return;
    }
    Widget* const item = items[index];
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    innerContainer->removeChild(item);
    layoutItems();
}

void ListView::removeAllItems()
{
    // The list is emptied before the children go, so code that runs during a removal sees no
    // items, and the layout is done once at the end. The clear is needed because a moved-from
    // vector's contents are unspecified.
    const std::vector<Widget*> removed = std::move(items);
    items.clear();
    for (Widget* item : removed) {
        innerContainer->removeChild(item);
    }
    layoutItems();
}

Widget* ListView::getItem(std::size_t index) const
{
    return index < items.size() ? items[index] : nullptr;
}

void ListView::setItemsMargin(float margin)
{
    // A negative margin counts as 0, so it cannot pull items over each other.
    itemsMargin = std::max(0.0f, margin);
    layoutItems();
}

void ListView::jumpToTop()
{
    motion.jumpTo(topOffset());
    applyOffset();
}

void ListView::jumpToBottom()
{
    motion.jumpTo(bottomOffset());
    applyOffset();
}

void ListView::scrollToTop(float duration, bool attenuated)
{
    motion.scrollTo(topOffset(), duration, attenuated);
    applyOffset();
}

void ListView::scrollToBottom(float duration, bool attenuated)
{
    motion.scrollTo(bottomOffset(), duration, attenuated);
    applyOffset();
}

void ListView::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    // A quarter of the height: a list 400 points high may overshoot by 100.
    motion.setMaxOvershoot(size.height * 0.25f);
    // The size may be set before init has made the container, when there is nothing to lay out.
    if (innerContainer != nullptr) {
        layoutItems();
    }
}

void ListView::onEnter()
{
    Widget::onEnter();
    scheduleUpdate();
}

void ListView::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    if (!isVisible()) {
        return;
    }
    const Size& size = getContentSize();
    // The clip needs the node's own transform included, while Widget::visit takes the parent's.
    const AffineTransform toFrame = parentTransform * getNodeToParentTransform();
    renderer.pushClipRect(toFrame.applyToRect({0.0f, 0.0f, size.width, size.height}));
    Widget::visit(renderer, parentTransform);
    renderer.popClipRect();
}

void ListView::update(float dt)
{
    if (motion.isMoving()) {
        motion.step(dt);
        applyOffset();
    }
}

Widget* ListView::createCloneInstance() const
{
    return ListView::create();
}

void ListView::copyProperties(const Widget& source)
{
    Widget::copyProperties(source);
    if (const auto* list = dynamic_cast<const ListView*>(&source)) {
        // The copy shares the model widget, whereas the items are cloned in copyChildren.
        setItemModel(list->itemModel.get());
        setItemsMargin(list->itemsMargin);
        setBounceEnabled(list->isBounceEnabled());
    }
}

void ListView::copyChildren(const Widget& source)
{
    if (const auto* list = dynamic_cast<const ListView*>(&source)) {
        // Clones the items, not the direct children: init has already given the new list its own
        // inner container, which pushBackCustomItem fills.
        for (const Widget* item : list->items) {
            pushBackCustomItem(item->clone());
        }
    }
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch)
{
    const float y = touch.getLocation().y;
    switch (type) {
    case TouchEventType::BEGAN: {
        // A finger on a moving list stops it; what it landed on gets no tap.
        const bool wasMoving = motion.isMoving();
        motion.beginDrag(gameTime());
        touchDown = true;
        // Catching a moving list counts as scrolling at once, so the first move drags it without
        // passing the threshold.
        scrolling = wasMoving;
        dragStartY = y;
        lastDragY = y;
        if (wasMoving && sender != this) {
            sender->cancelTouch();
        }
        break;
    }
    case TouchEventType::MOVED:
        if (!touchDown) {
            break;
        }
        // Down at 100, a move to 106 does nothing; a move to 112 is 12 away, so scrolling starts
        // and the content is dragged by the full 12, not the last 6. A distance of exactly 10 is
        // not enough.
        if (!scrolling && std::fabs(y - dragStartY) > DRAG_THRESHOLD) {
            scrolling = true;
            if (sender != this) {
                sender->cancelTouch();
            }
            // The content catches up with the finger from where it came down.
            lastDragY = dragStartY;
        }
        if (scrolling) {
            motion.dragBy(y - lastDragY, gameTime());
            applyOffset();
        }
        lastDragY = y;
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELLED:
        // A tap comes through here too: its beginDrag needs an endDrag even when nothing scrolled.
        // An end without a beginning is ignored.
        if (touchDown) {
            touchDown = false;
            scrolling = false;
            motion.endDrag(gameTime());
            applyOffset();
        }
        break;
    }
}

// Works in container coordinates, y up. In a view 100 high, two items of 60 with a margin of 10
// make the container 130 high: the first spans 130 to 70, the second 60 to 0, and the offset runs
// from -30 to 0.
void ListView::layoutItems()
{
    const Size& view = getContentSize();
    float total = 0.0f;
    for (const Widget* item : items) {
        total += item->getContentSize().height * std::fabs(item->getScaleY());
    }
    if (items.size() > 1) {
        total += itemsMargin * static_cast<float>(items.size() - 1);
    }
    // At least the view's height, so a short list sits at the top and both limits are 0.
    const float innerHeight = std::max(total, view.height);

    // Keep what shows at the top where it is.
    const float fromTop = motion.getOffset() - topOffset();
    innerContainer->setContentSize({view.width, innerHeight});
    float top = innerHeight;
    for (Widget* item : items) {
        const Size size = item->getContentSize();
        const float width = size.width * std::fabs(item->getScaleX());
        const float height = size.height * std::fabs(item->getScaleY());
        const Vec2& anchor = item->getAnchorPoint();
        // Adding the anchor's share of the scaled size lines up items with different anchors.
        item->setPosition(anchor.x * width, top - height + anchor.y * height);
        top -= height + itemsMargin;
    }
    // fromTop had to be measured before this, against the old limits. At offset -20 with a low
    // limit of -30 it is 10; if the content grows to a low limit of -100, the offset becomes -90.
    motion.setLimits(view.height - innerHeight, 0.0f);
    motion.jumpTo(topOffset() + fromTop);
    applyOffset();
}

void ListView::applyOffset()
{
    innerContainer->setPosition(0.0f, motion.getOffset());
}

} // namespace engine
