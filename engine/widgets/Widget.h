#pragma once

#include "engine/core/RefPtr.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchListener.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine {

class Sprite;

// Where a widget's picture comes from: a file looked up through FileUtils, or a frame of the
// sprite sheets already loaded.
enum class PictureSource { FILE, SPRITE_FRAME };

// The base of the touchable widgets, and itself a plain touchable panel. With touch enabled it
// claims touches that begin inside its content rectangle (while it and its ancestors are visible,
// it is enabled, and no scrolling container above it has the point outside its own rectangle) and
// swallows them. The touch callback then receives:
//   BEGAN     when the touch begins on it,
//   MOVED     for each move,
//   ENDED     when the finger is lifted inside it,
//   CANCELLED when the finger is lifted outside it, the touch is cancelled, or a scrolling
//             container above it takes the touch over for a drag.
// Every phase is also offered to the widgets above it (`interceptTouchEvent`), so a list view
// scrolls when a drag starts on one of its items.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELLED };
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;

    static Widget* create();

    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled; }
    // A disabled widget ignores touches (and shows its disabled look where it has one).
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches; }
    void setTouchCallback(TouchCallback callback) { touchCallback = std::move(callback); }

    // True while a touch that began on it is down inside it.
    bool isHighlighted() const { return highlighted; }
    // The point in world coordinates lies inside the content rectangle (or what else the widget
    // counts as its own, like a slider's knob).
    virtual bool hitTest(const Vec2& worldPoint) const;
    const Vec2& getTouchBeganPosition() const { return touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition; }

    // Called by a scrolling container that takes this widget's touch over: the widget reports
    // CANCELLED now and ignores the rest of that touch.
    void cancelTouch();

    // A new widget of the same kind with the same settings and copies of its widget children
    // (other children are not copied); what a list view makes of its item model.
    Widget* clone() const;

    void onEnter() override;

protected:
    Widget() = default;

    // A new, initialised, autoreleased widget of this kind, for clone().
    virtual Widget* createCloneInstance() const;
    // Copies this kind's settings from `source`; overrides call the base first.
    virtual void copyProperties(const Widget& source);
    // Adds copies of the source's widget children; containers override it to copy their content.
    virtual void copyChildren(const Widget& source);

    // Touch handling of this widget; overrides call the base.
    virtual bool onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch);
    virtual void onTouchEnded(const Touch& touch);
    virtual void onTouchCancelled(const Touch& touch);
    // A touch of `sender` (this widget or one below it) in the phase given. The base hands it on to
    // the nearest widget above.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch);
    // After the touch callback received `type`.
    virtual void onTouchReported(TouchEventType) {}
    // The highlight changed: pressed pictures follow it.
    virtual void onPressStateChanged() {}
    // Scrolling containers answer true: touches outside them never reach their content.
    virtual bool clipsTouches() const { return false; }

    // Draws a picture the widget owns (not a child) as part of itself, with the widget's displayed
    // colour, opacity and global z-order.
    void drawPart(Node& part, Renderer& renderer, const AffineTransform& transform) const;
    // A centred picture from a file or a sprite frame; null when there is none of that name.
    static Sprite* loadPicture(const std::string& name, PictureSource source);

private:
    void registerTouchListener();
    void removeTouchListener();
    void report(TouchEventType type);
    void setHighlighted(bool value);
    Widget* widgetParent() const;
    bool isReachable(const Vec2& worldPoint) const;

    bool touchEnabled = false;
    bool enabled = true;
    bool swallowTouches = true;
    bool highlighted = false;
    bool touchTaken = false;
    Vec2 touchBeganPosition;
    Vec2 touchMovePosition;
    Vec2 touchEndPosition;
    TouchCallback touchCallback;
    RefPtr<TouchListener> listener;
};

} // namespace engine
