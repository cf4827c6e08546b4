#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

// A picture stretched to any size without stretching its border: the cap insets cut it into
// three columns and three rows; the corners keep their size, the edges stretch along one axis
// and the centre along both. Sizes smaller than the two caps shrink the caps alike. Unset insets
// cut the picture into thirds. A trimmed frame is cut as the rectangle it keeps. Anchored at its
// centre; the node's displayed colour and opacity multiply into the picture.
class NineSliceSprite : public Node {
public:
    // Null when the picture or the frame does not exist.
    static NineSliceSprite* create(const std::string& file);
    static NineSliceSprite* create(const std::string& file, const Rect& capInsets);
    static NineSliceSprite* createWithSpriteFrameName(const std::string& name);
    static NineSliceSprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets);
    static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = {});

    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    // The centre rectangle of the picture in points, origin at the picture's top left as an image
    // editor shows it (so origin.y is the top inset). An empty rectangle restores thirds.
    void setCapInsets(const Rect& capInsets);
    void setInsetLeft(float points) { insetLeft = points; insetsSet = true; }
    void setInsetRight(float points) { insetRight = points; insetsSet = true; }
    void setInsetTop(float points) { insetTop = points; insetsSet = true; }
    void setInsetBottom(float points) { insetBottom = points; insetsSet = true; }
    float getInsetLeft() const;
    float getInsetRight() const;
    float getInsetTop() const;
    float getInsetBottom() const;

    // The drawn size, the same as the content size.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    const Size& getOriginalSize() const { return pictureSize; }

    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame.get(); }

    void setFlippedX(bool flipped) { flippedX = flipped; }
    bool isFlippedX() const { return flippedX; }
    void setFlippedY(bool flipped) { flippedY = flipped; }
    bool isFlippedY() const { return flippedY; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    NineSliceSprite() = default;

private:
    RefPtr<SpriteFrame> frame;
    Size pictureSize;
    bool insetsSet = false;
    float insetLeft = 0.0f;
    float insetRight = 0.0f;
    float insetTop = 0.0f;
    float insetBottom = 0.0f;
    bool flippedX = false;
    bool flippedY = false;
};

} // namespace engine
