#pragma once

#include "engine/core/RefPtr.h"
#include "engine/widgets/ScrollMotion.h"
#include "engine/widgets/Widget.h"

#include <cstddef>
#include <vector>

namespace engine {

// A vertical list of widgets in an inner container that a finger scrolls, with inertia on the game
// clock and (by default) a bounce at both ends. Items are stacked from the top in the order they
// were added, left-aligned, `itemsMargin` apart; the list starts showing its top. Items are drawn
// only inside the list's rectangle; it draws no scroll bar.
//
// A drag that starts on an item scrolls the list once the finger has moved more than
// `DRAG_THRESHOLD` points; the item then receives CANCELLED. A touch that lands while the list is
// still moving stops it, and the item under it sees the touch cancelled: taps on a moving list
// select nothing. Touches outside the list's rectangle never reach its items.
class ListView : public Widget {
public:
    static constexpr float DRAG_THRESHOLD = 10.0f;

    static ListView* create();

    bool init() override;

    // The widget copied by `pushBackDefaultItem`.
    void setItemModel(Widget* model) { itemModel = model; }
    Widget* getItemModel() const { return itemModel.get(); }
    // Appends a copy of the item model; nothing without one.
    void pushBackDefaultItem();
    void pushBackCustomItem(Widget* item);
    void removeItem(std::size_t index);
    void removeAllItems();
    const std::vector<Widget*>& getItems() const { return items; }
    // Null past the end.
    Widget* getItem(std::size_t index) const;
    void setItemsMargin(float margin);
    float getItemsMargin() const { return itemsMargin; }

    Widget* getInnerContainer() const { return innerContainer; }
    void setBounceEnabled(bool bounce) { motion.setBounceEnabled(bounce); }
    bool isBounceEnabled() const { return motion.isBounceEnabled(); }

    void jumpToTop();
    void jumpToBottom();
    void scrollToTop(float duration, bool attenuated);
    void scrollToBottom(float duration, bool attenuated);
    // A finger drags it or it still moves by itself.
    bool isScrolling() const { return scrolling || motion.isMoving(); }

    void setContentSize(const Size& size) override;
    void onEnter() override;
    // Draws the items cut to the list's rectangle.
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
    void update(float dt) override;

protected:
    ListView() = default;

    Widget* createCloneInstance() const override;
    void copyProperties(const Widget& source) override;
    void copyChildren(const Widget& source) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) override;
    bool clipsTouches() const override { return true; }

private:
    void layoutItems();
    void applyOffset();
    // The offsets at which the top and the bottom of the content show.
    float topOffset() const { return motion.getLowLimit(); }
    float bottomOffset() const { return motion.getHighLimit(); }

    Widget* innerContainer = nullptr;
    std::vector<Widget*> items;
    RefPtr<Widget> itemModel;
    float itemsMargin = 0.0f;
    ScrollMotion motion;
    bool touchDown = false;
    bool scrolling = false;
    float dragStartY = 0.0f;
    float lastDragY = 0.0f;
};

} // namespace engine
