#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Widget.h"

#include <functional>
#include <string>

namespace engine {

// A horizontal slider: a bar, a progress picture filled from the left up to the knob, and a knob
// (normal, pressed and optionally disabled pictures) at the percent's place along the bar. Touch
// is on from the start; a touch on the bar or the knob moves the knob to the finger and drags it.
//
// Events, in this order for a tap or a drag: KNOB_PRESSED when the finger comes down, then
// PERCENT_CHANGED for every change of the percent (down, moves, the final place), then
// KNOB_RELEASED when the finger is lifted, wherever it is. A cancelled touch ends with
// KNOB_CANCELLED instead; the percent keeps its last value. `setPercent` sends nothing.
class Slider : public Widget {
public:
    enum class EventType { PERCENT_CHANGED = 0, KNOB_PRESSED = 1, KNOB_RELEASED = 2, KNOB_CANCELLED = 3 };
    using EventCallback = std::function<void(Slider* sender, EventType type)>;

    static Slider* create();
    static Slider* create(const std::string& bar, const std::string& knobNormal, const std::string& knobPressed,
                          const std::string& progress, PictureSource source = PictureSource::FILE);

    bool init() override;
    // The content size follows the bar.
    void loadBarPicture(const std::string& name, PictureSource source = PictureSource::FILE);
    // An empty pressed or disabled name uses the normal knob.
    void loadKnobPictures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          PictureSource source = PictureSource::FILE);
    void loadProgressPicture(const std::string& name, PictureSource source = PictureSource::FILE);

    // At least 1 (default 100); the percent is clamped into the new range.
    void setMaxPercent(int maximum);
    int getMaxPercent() const { return maxPercent; }
    // Clamped to 0..maximum.
    void setPercent(int value);
    int getPercent() const { return percent; }

    void setEventCallback(EventCallback callback) { eventCallback = std::move(callback); }

    bool hitTest(const Vec2& worldPoint) const override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    Slider() = default;

    Widget* createCloneInstance() const override;
    void copyProperties(const Widget& source) override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void onTouchReported(TouchEventType type) override;

private:
    struct PictureNames {
        std::string bar;
        std::string knobNormal;
        std::string knobPressed;
        std::string knobDisabled;
        std::string progress;
        PictureSource barSource = PictureSource::FILE;
        PictureSource knobSource = PictureSource::FILE;
        PictureSource progressSource = PictureSource::FILE;
    };

    void dragTo(const Vec2& worldPoint);
    void endDrag(EventType type);
    void send(EventType type);
    void layoutParts();
    Sprite* shownKnob() const;

    PictureNames names;
    RefPtr<Sprite> barPicture;
    RefPtr<ProgressBar> progressPicture;
    RefPtr<Sprite> knobNormalPicture;
    RefPtr<Sprite> knobPressedPicture;
    RefPtr<Sprite> knobDisabledPicture;
    int maxPercent = 100;
    int percent = 0;
    bool dragging = false;
    EventCallback eventCallback;
};

} // namespace engine
