/*
 * Connects a scene node to the touch dispatcher and turns raw touches into highlight changes and
 * callback reports. The beginning of a touch is reported first and then offered to the widgets
 * above; later phases are offered first and reported only if no widget above took the touch over.
 * `touchTaken` carries that decision from `cancelTouch` to the handlers until the touch is
 * finished. Cloning runs through virtual steps: a new instance, its properties, then its widget
 * children, each cloned the same way.
 */
#include "engine/widgets/Widget.h"

#include "engine/events/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"

#include <new>

namespace engine {
namespace {

EventDispatcher& dispatcher()
{
    return Director::getInstance().getEventDispatcher();
}

} // namespace

Widget* Widget::create()
{
    auto* widget = new (std::nothrow) Widget();
    return autoreleaseIfInitialised(widget, widget && widget->init());
}

bool Widget::init()
{
    return Node::init();
}

void Widget::setTouchEnabled(bool value)
{
    // An unchanged value must not register the listener anew.
    if (value == touchEnabled) {
        return;
    }
    touchEnabled = value;
    if (touchEnabled) {
        registerTouchListener();
    } else {
        removeTouchListener();
    }
}

void Widget::setEnabled(bool value)
{
    enabled = value;
    if (!enabled) {
        setHighlighted(false);
    }
}

void Widget::setSwallowTouches(bool swallow)
{
    swallowTouches = swallow;
    // Without a listener the stored flag is enough: `registerTouchListener` applies it later.
    if (listener) {
        listener->setSwallowTouches(swallow);
    }
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    const Size& size = getContentSize();
    // Converting the point instead of the rectangle tests a rotated or scaled widget by its true
    // shape.
    return Rect{0.0f, 0.0f, size.width, size.height}.containsPoint(convertToNodeSpace(worldPoint));
}

Widget* Widget::clone() const
{
    // The virtual call yields the derived kind, so the copying below runs that kind's overrides.
    Widget* const copy = createCloneInstance();
    if (copy != nullptr) {
        copy->copyProperties(*this);
        copy->copyChildren(*this);
    }
    return copy;
}

Widget* Widget::createCloneInstance() const
{
    return Widget::create();
}

void Widget::copyProperties(const Widget& source)
{
    setName(source.getName());
    setTag(source.getTag());
    setContentSize(source.getContentSize());
    setAnchorPoint(source.getAnchorPoint());
    setIgnoreAnchorPointForPosition(source.isIgnoreAnchorPointForPosition());
    setPosition(source.getPosition());
    setScale(source.getScaleX(), source.getScaleY());
    setRotation(source.getRotation());
    setVisible(source.isVisible());
    setLocalZOrder(source.getLocalZOrder());
    setGlobalZOrder(source.getGlobalZOrder());
    setCascadeOpacityEnabled(source.isCascadeOpacityEnabled());
    setCascadeColorEnabled(source.isCascadeColorEnabled());
    setOpacity(source.getOpacity());
    setColor(source.getColor());
    setSwallowTouches(source.swallowTouches);
    setEnabled(source.enabled);
    // Going through the setter gives the copy a listener of its own, or removes one that its
    // `init` had registered.
    setTouchEnabled(source.touchEnabled);
    // The callback is shared in effect, but its sender argument will be the clone.
    touchCallback = source.touchCallback;
}

void Widget::copyChildren(const Widget& source)
{
    for (Node* child : source.getChildren()) {
        if (const auto* widget = dynamic_cast<const Widget*>(child)) {
            if (Widget* const copy = widget->clone()) {
                addChild(copy, widget->getLocalZOrder());
            }
        }
    }
}

void Widget::onEnter()
{
    Node::onEnter();
    // A clean-up removes the listener with the node's others; a widget that enters again gets a new one.
    if (touchEnabled && !(listener && listener->isRegistered())) {
        registerTouchListener();
    }
}

void Widget::registerTouchListener()
{
    // Drops an earlier listener first, so one touch is not delivered twice.
    removeTouchListener();
    listener = TouchListener::create();
    listener->setSwallowTouches(swallowTouches);
    // Each handler keeps the widget alive while it runs: callbacks may remove it.
    listener->onTouchBegan = [this](const Touch& touch, Event&) {
        const RefPtr<Widget> keep(this);
        return onTouchBegan(touch);
    };
    listener->onTouchMoved = [this](const Touch& touch, Event&) {
        const RefPtr<Widget> keep(this);
        onTouchMoved(touch);
    };
    listener->onTouchEnded = [this](const Touch& touch, Event&) {
        const RefPtr<Widget> keep(this);
        onTouchEnded(touch);
    };
    listener->onTouchCancelled = [this](const Touch& touch, Event&) {
        const RefPtr<Widget> keep(this);
        onTouchCancelled(touch);
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener.get(), this);
}

void Widget::removeTouchListener()
{
    if (listener) {
        // The dispatcher must let go while the pointer is still held here.
        dispatcher().removeEventListener(listener.get());
        listener.reset();
    }
}

bool Widget::onTouchBegan(const Touch& touch)
{
    const Vec2& location = touch.getLocation();
    // Refusing here leaves the touch unclaimed by this widget.
    if (!enabled || !touchEnabled || !hitTest(location) || !isReachable(location)) {
        return false;
    }
    // A takeover of an earlier touch must not silence this one.
    touchTaken = false;
    touchBeganPosition = location;
    touchMovePosition = location;
    // Set before the report, so the callback already sees the widget highlighted.
    setHighlighted(true);
    report(TouchEventType::BEGAN);
    // Offered after the report, so if a container cancels the touch right away, CANCELLED still
    // follows BEGAN.
    interceptTouchEvent(TouchEventType::BEGAN, this, touch);
    return true;
}

void Widget::onTouchMoved(const Touch& touch)
{
    touchMovePosition = touch.getLocation();
    // Offered before the report: a container that takes the touch over here has CANCELLED reported
    // at once, and no MOVED may follow it.
    interceptTouchEvent(TouchEventType::MOVED, this, touch);
    if (!touchTaken) {
        // Sliding off the widget drops the highlight, and sliding back restores it.
        setHighlighted(hitTest(touchMovePosition));
        report(TouchEventType::MOVED);
    }
}

void Widget::onTouchEnded(const Touch& touch)
{
    touchEndPosition = touch.getLocation();
    interceptTouchEvent(TouchEventType::ENDED, this, touch);
    if (!touchTaken) {
        // A point inside the widget but clipped by a container above, or on a widget hidden
        // meanwhile, counts as outside.
        const bool inside = hitTest(touchEndPosition) && isReachable(touchEndPosition);
        setHighlighted(false);
        report(inside ? TouchEventType::ENDED : TouchEventType::CANCELLED);
    }
    touchTaken = false;
}

void Widget::onTouchCancelled(const Touch& touch)
{
    touchEndPosition = touch.getLocation();
    interceptTouchEvent(TouchEventType::CANCELLED, this, touch);
    if (!touchTaken) {
        setHighlighted(false);
        report(TouchEventType::CANCELLED);
    }
    touchTaken = false;
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch)
{
    if (Widget* const above = widgetParent()) {
        // The sender stays the touched widget however many levels the call climbs. An override
        // that does not call the base ends the climb.
        above->interceptTouchEvent(type, sender, touch);
    }
}

void Widget::cancelTouch()
{
    // A second call during the same touch must not report CANCELLED again.
    if (touchTaken) {
        return;
    }
    // Set before the report, so a callback that calls `cancelTouch` returns at the check above.
    touchTaken = true;
    setHighlighted(false);
    report(TouchEventType::CANCELLED);
}

void Widget::drawPart(Node& part, Renderer& renderer, const AffineTransform& transform) const
{
    // The part is not in the child list, so the widget's colour and opacity do not cascade to it
    // and are handed over at each draw.
    part.updateDisplayedOpacity(getDisplayedOpacity());
    part.updateDisplayedColor(getDisplayedColor());
    part.setGlobalZOrder(getGlobalZOrder());
    part.visit(renderer, transform);
}

Sprite* Widget::loadPicture(const std::string& name, PictureSource source)
{
    if (name.empty()) {
        return nullptr;
    }
    return source == PictureSource::FILE ? Sprite::create(name) : Sprite::createWithSpriteFrameName(name);
}

void Widget::report(TouchEventType type)
{
    if (touchCallback) {
        // The callback may replace itself through `setTouchCallback`; the copy keeps the running
        // function alive.
        const TouchCallback callback = touchCallback;
        callback(this, type);
    }
    // Runs even without a callback, since subclasses such as the slider rely on it to end their
    // drag.
    onTouchReported(type);
}

void Widget::setHighlighted(bool value)
{
    // Only real changes are announced, so handlers can set the same value on every move.
    if (highlighted != value) {
        highlighted = value;
        onPressStateChanged();
    }
}

Widget* Widget::widgetParent() const
{
    // Plain nodes in between are skipped, so a widget nested in layout nodes still finds its
    // container.
    for (Node* node = getParent(); node != nullptr; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) {
            return widget;
        }
    }
    return nullptr;
}

bool Widget::isReachable(const Vec2& worldPoint) const
{
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
        const auto* widget = dynamic_cast<const Widget*>(node);
        // The widget's own rectangle is left out because callers test it themselves, and a
        // slider's knob may lie beyond it.
        if (widget != nullptr && widget != this && widget->clipsTouches() && !widget->hitTest(worldPoint)) {
            return false;
        }
    }
    return true;
}

} // namespace engine
