/*
 * Turns finger positions into a whole-number percent and keeps the pictures in step with it. The
 * touch handlers feed `dragTo`, which goes through `setPercent` and `layoutParts` before the
 * callback hears of a change. The `dragging` flag selects the pressed knob and keeps a press from
 * being closed by more than one event. The pictures are not children: the slider holds them,
 * places them in its own coordinates and draws them itself.
 */
#include "engine/widgets/Slider.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {

Slider* Slider::create()
{
    auto* slider = new (std::nothrow) Slider();
    // A failed allocation gives null, so `init` is reached only through the check before it.
    return autoreleaseIfInitialised(slider, slider && slider->init());
}

Slider* Slider::create(const std::string& bar, const std::string& knobNormal, const std::string& knobPressed,
                       const std::string& progress, PictureSource source)
{
    Slider* const slider = create();
    if (slider != nullptr) {
        slider->loadBarPicture(bar, source);
        slider->loadKnobPictures(knobNormal, knobPressed, "", source);
        slider->loadProgressPicture(progress, source);
    }
    return slider;
}

bool Slider::init()
{
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
    return true;
}

void Slider::loadBarPicture(const std::string& file, PictureSource source)
{
    names.bar = file;
    names.barSource = source;
    barPicture = loadPicture(file, source);
    if (barPicture) {
        // Anchored at its corner, the bar starts at the slider's local origin and so covers the
        // content rectangle.
        barPicture->setAnchorPoint({0.0f, 0.0f});
    }
    // The size must be set before the layout, which places the knob by it. Without a bar it is
    // zero, and `dragTo` then does nothing.
    setContentSize(barPicture ? barPicture->getContentSize() : Size{});
    layoutParts();
}

void Slider::loadKnobPictures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                              PictureSource source)
{
    names.knobNormal = normal;
    names.knobPressed = pressed;
    names.knobDisabled = disabled;
    names.knobSource = source;
    knobNormalPicture = loadPicture(normal, source);
    knobPressedPicture = loadPicture(pressed, source);
    knobDisabledPicture = loadPicture(disabled, source);
    layoutParts();
}

void Slider::loadProgressPicture(const std::string& file, PictureSource source)
{
    names.progress = file;
    names.progressSource = source;
    Sprite* const sprite = loadPicture(file, source);
    progressPicture = sprite ? ProgressBar::create(sprite) : nullptr;
    if (progressPicture) {
        // The fill starts at the left edge and grows along x only, so it ends at the knob when its
        // picture is as wide as the bar.
        progressPicture->setMidpoint({0.0f, 0.5f});
        progressPicture->setBarChangeRate({1.0f, 0.0f});
        progressPicture->setAnchorPoint({0.0f, 0.5f});
    }
    layoutParts();
}

void Slider::setMaxPercent(int maximum)
{
    // A maximum of at least 1 keeps `layoutParts` from dividing by zero.
    maxPercent = std::max(1, maximum);
    // Clamps the percent again and moves the knob: 80 under a new maximum of 50 becomes 50.
    setPercent(percent);
}

void Slider::setPercent(int value)
{
    percent = std::clamp(value, 0, maxPercent);
    layoutParts();
}

bool Slider::hitTest(const Vec2& worldPoint) const
{
    if (Widget::hitTest(worldPoint)) {
        return true;
    }
    // At either end of the bar half the knob sticks out of the content rectangle, and a touch
    // there must count too. Its bounding box is in the slider's coordinates, hence the conversion
    // of the point.
    const Sprite* const knob = shownKnob();
    if (knob == nullptr) {
        return false;
    }
    return knob->getBoundingBox().containsPoint(convertToNodeSpace(worldPoint));
}

void Slider::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (barPicture) {
        drawPart(*barPicture, renderer, transform);
    }
    if (progressPicture) {
        drawPart(*progressPicture, renderer, transform);
    }
    // Drawn last, the knob lies over the bar and the progress.
    if (Sprite* const knob = shownKnob()) {
        drawPart(*knob, renderer, transform);
    }
}

Widget* Slider::createCloneInstance() const
{
    return Slider::create();
}

void Slider::copyProperties(const Widget& source)
{
    Widget::copyProperties(source);
    if (const auto* slider = dynamic_cast<const Slider*>(&source)) {
        const PictureNames& n = slider->names;
        loadBarPicture(n.bar, n.barSource);
        loadKnobPictures(n.knobNormal, n.knobPressed, n.knobDisabled, n.knobSource);
        loadProgressPicture(n.progress, n.progressSource);
        // Loading the bar set the size to the picture's, so the source's own size is put back.
        setContentSize(slider->getContentSize());
        // The maximum goes first: with 150 of 200, setting the percent against the default maximum
        // of 100 would cut it to 100.
        setMaxPercent(slider->maxPercent);
        setPercent(slider->percent);
        eventCallback = slider->eventCallback;
    }
}

bool Slider::onTouchBegan(const Touch& touch)
{
    if (!Widget::onTouchBegan(touch)) {
        return false;
    }
    dragging = true;
    send(EventType::KNOB_PRESSED);
    // A tap alone moves the knob, without waiting for a move.
    dragTo(touch.getLocation());
    return true;
}

void Slider::onTouchMoved(const Touch& touch)
{
    // The base comes first because a container above may take the touch over during this call;
    // that ends the drag through `onTouchReported`, and the knob stops following.
    Widget::onTouchMoved(touch);
    if (dragging) {
        dragTo(touch.getLocation());
    }
}

void Slider::onTouchEnded(const Touch& touch)
{
    // The knob is let go wherever the finger is lifted, so this comes before the base reports a
    // touch that ends outside as cancelled.
    if (dragging) {
        // The finger may lift at a point that no move reported.
        dragTo(touch.getLocation());
        endDrag(EventType::KNOB_RELEASED);
    }
    Widget::onTouchEnded(touch);
}

void Slider::onTouchCancelled(const Touch& touch)
{
    Widget::onTouchCancelled(touch);
    // When the base has just reported the cancellation, the drag is already over and this sends
    // nothing more.
    endDrag(EventType::KNOB_CANCELLED);
}

void Slider::onTouchReported(TouchEventType type)
{
    // A scrolling container above took the touch over.
    if (type == TouchEventType::CANCELLED) {
        endDrag(EventType::KNOB_CANCELLED);
    }
}

void Slider::dragTo(const Vec2& worldPoint)
{
    const float width = getContentSize().width;
    if (width <= 0.0f) {
        return;
    }
    const float fraction = std::clamp(convertToNodeSpace(worldPoint).x / width, 0.0f, 1.0f);
    // Rounds to the nearest whole percent: x = 50 on a width of 200 with a maximum of 10 gives
    // 2.5, so 3, and the knob settles at x = 60. Moves that stay within one step send no event.
    const int value = static_cast<int>(std::lround(fraction * static_cast<float>(maxPercent)));
    if (value != percent) {
        setPercent(value);
        send(EventType::PERCENT_CHANGED);
    }
}

void Slider::endDrag(EventType type)
{
    if (dragging) {
        // Cleared before sending, so a callback that cancels the touch cannot cause a second
        // closing event.
        dragging = false;
        send(type);
    }
}

void Slider::send(EventType type)
{
    if (eventCallback) {
        // The callback may replace itself through `setEventCallback`; the copy keeps the running
        // function alive.
        const EventCallback callback = eventCallback;
        callback(this, type);
    }
}

void Slider::layoutParts()
{
    const Size& size = getContentSize();
    const float fraction = static_cast<float>(percent) / static_cast<float>(maxPercent);
    const Vec2 knobPlace{fraction * size.width, 0.5f * size.height};
    // All the knob pictures move together, so a change of look needs no new layout.
    for (Sprite* knob : {knobNormalPicture.get(), knobPressedPicture.get(), knobDisabledPicture.get()}) {
        if (knob != nullptr) {
            knob->setPosition(knobPlace);
        }
    }
    if (progressPicture) {
        progressPicture->setPosition(0.0f, 0.5f * size.height);
        // The progress takes 0 to 100 whatever the maximum: 3 of 10 gives 30.
        progressPicture->setPercentage(fraction * 100.0f);
    }
}

Sprite* Slider::shownKnob() const
{
    // Disabled wins over pressed, and a look without a picture falls through to the normal knob,
    // which may itself be null.
    if (!isEnabled() && knobDisabledPicture) {
        return knobDisabledPicture.get();
    }
    if (dragging && knobPressedPicture) {
        return knobPressedPicture.get();
    }
    return knobNormalPicture.get();
}

} // namespace engine
