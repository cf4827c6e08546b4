/*
 * Draws one of three pictures according to the button's state and calls back when a touch ends on
 * it. The pictures are not child nodes: the button holds the sprites and draws them itself in
 * draw. Their names are kept as well, so that a clone, created without pictures, can load its own
 * in copyProperties.
 */
#include "engine/widgets/PushButton.h"

#include <new>

namespace engine {
namespace {

// The anchor puts the picture's lower left corner on the button's origin. A picture that did not
// load stays null.
RefPtr<Sprite> cornerAnchored(Sprite* sprite)
{
    if (sprite != nullptr) {
        sprite->setAnchorPoint({0.0f, 0.0f});
    }
    return RefPtr<Sprite>(sprite);
}

} // namespace

PushButton* PushButton::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                               PictureSource source)
{
    auto* button = new (std::nothrow) PushButton();
    if (autoreleaseIfInitialised(button, button && button->init()) == nullptr) {
        return nullptr;
    }
    // A picture that cannot be loaded does not make create fail.
    button->loadPictures(normal, pressed, disabled, source);
    return button;
}

bool PushButton::init()
{
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
    return true;
}

void PushButton::loadPictures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                              PictureSource source)
{
    names = {normal, pressed, disabled, source};
    normalPicture = cornerAnchored(loadPicture(normal, source));
    pressedPicture = cornerAnchored(loadPicture(pressed, source));
    disabledPicture = cornerAnchored(loadPicture(disabled, source));
    // Only the normal picture decides the size; without it the button is empty, even if the others
    // loaded.
    setContentSize(normalPicture ? normalPicture->getContentSize() : Size{});
}

void PushButton::draw(Renderer& renderer, const AffineTransform& transform)
{
    Sprite* shown = normalPicture.get();
    // A disabled button does not count as pressed, so it neither zooms nor shows the pressed
    // picture. A state without its own picture falls back to the normal one.
    const bool pressed = isEnabled() && isHighlighted();
    if (!isEnabled() && disabledPicture) {
        shown = disabledPicture.get();
    } else if (pressed && pressedPicture) {
        shown = pressedPicture.get();
    }
    if (shown == nullptr) {
        return;
    }
    if (pressed && zoomOnPress) {
        // Grow about the button's centre.
        const Size& size = getContentSize();
        const float factor = 1.0f + zoomScale;
        // The shift holds the centre still: 200 wide with a zoomScale of 0.1 gives factor 1.1 and
        // shift -10, so the picture spans -10 to 210 and 100 stays at 100. The content size does
        // not change.
        const AffineTransform zoom{factor, 0.0f, 0.0f, factor, 0.5f * size.width * (1.0f - factor),
                                   0.5f * size.height * (1.0f - factor)};
        drawPart(*shown, renderer, transform * zoom);
    } else {
        drawPart(*shown, renderer, transform);
    }
}

Widget* PushButton::createCloneInstance() const
{
    auto* button = new (std::nothrow) PushButton();
    return autoreleaseIfInitialised(button, button && button->init());
}

void PushButton::copyProperties(const Widget& source)
{
    Widget::copyProperties(source);
    if (const auto* button = dynamic_cast<const PushButton*>(&source)) {
        loadPictures(button->names.normal, button->names.pressed, button->names.disabled, button->names.source);
        // Must follow loadPictures, which has just reset the size to the normal picture's.
        setContentSize(button->getContentSize());
        zoomOnPress = button->zoomOnPress;
        zoomScale = button->zoomScale;
        touchEndedCallback = button->touchEndedCallback;
    }
}

void PushButton::onTouchReported(TouchEventType type)
{
    if (type == TouchEventType::ENDED && touchEndedCallback) {
        // Runs a copy, so the callback may replace the button's callback without destroying the
        // function being run. Nothing of the button is used afterwards.
        const ClickCallback callback = touchEndedCallback;
        callback(this);
    }
}

} // namespace engine
