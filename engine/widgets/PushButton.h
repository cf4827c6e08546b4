#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Widget.h"

#include <functional>
#include <string>

namespace engine {

// A button with a normal, a pressed and (optionally) a disabled picture. Touch is on from the
// start. While a finger that pressed it is on it, it shows the pressed picture, grown by the zoom
// factor when zoom-on-press is on. Anchored at its centre, of the normal picture's size.
class PushButton : public Widget {
public:
    using ClickCallback = std::function<void(PushButton* sender)>;

    // An empty name for the pressed or disabled picture uses the normal one.
    static PushButton* create(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", PictureSource source = PictureSource::FILE);

    bool init() override;
    void loadPictures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      PictureSource source = PictureSource::FILE);

    // On by default; the pressed picture grows by `getZoomScale()` (0.1: to 110 %).
    void setZoomOnPress(bool zoom) { zoomOnPress = zoom; }
    bool isZoomOnPress() const { return zoomOnPress; }
    void setZoomScale(float scale) { zoomScale = scale; }
    float getZoomScale() const { return zoomScale; }

    // Called when a touch that began on the button ends on it, after the touch callback.
    void setTouchEndedCallback(ClickCallback callback) { touchEndedCallback = std::move(callback); }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    PushButton() = default;

    Widget* createCloneInstance() const override;
    void copyProperties(const Widget& source) override;
    void onTouchReported(TouchEventType type) override;

private:
    struct Pictures {
        std::string normal;
        std::string pressed;
        std::string disabled;
        PictureSource source = PictureSource::FILE;
    };

    Pictures names;
    RefPtr<Sprite> normalPicture;
    RefPtr<Sprite> pressedPicture;
    RefPtr<Sprite> disabledPicture;
    bool zoomOnPress = true;
    float zoomScale = 0.1f;
    ClickCallback touchEndedCallback;
};

} // namespace engine
