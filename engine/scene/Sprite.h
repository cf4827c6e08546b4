#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

// A picture: a sprite frame (a rectangle of a texture), or a plain rectangle of its colour when it
// has no texture. Its content size is the frame's original (untrimmed) size; it is anchored at
// its centre. Flips mirror the picture inside the content box. The node's displayed colour and
// opacity multiply into the picture.
class Sprite : public Node {
public:
    // No picture and no size: give it a texture rectangle (and a colour) to draw a plain rectangle.
    static Sprite* create();
    // A picture file looked up through FileUtils; null when it is missing or broken.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rectInPoints);
    // A frame registered in the sprite-frame cache; null when there is none of that name.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Null frames are refused; the content size follows the new frame.
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame.get(); }
    Texture* getTexture() const { return frame ? frame->getTexture() : nullptr; }
    void setTexture(Texture* texture);

    // With a texture: shows that rectangle of it (points). Without: the size of the plain rectangle.
    void setTextureRect(const Rect& rectInPoints);

    void setFlippedX(bool flipped) { flippedX = flipped; }
    bool isFlippedX() const { return flippedX; }
    void setFlippedY(bool flipped) { flippedY = flipped; }
    bool isFlippedY() const { return flippedY; }

    void setBlendMode(BlendMode mode) { blend = mode; }
    BlendMode getBlendMode() const { return blend; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    Sprite() = default;

private:
    RefPtr<SpriteFrame> frame;
    bool flippedX = false;
    bool flippedY = false;
    BlendMode blend = BlendMode::NORMAL;
};

} // namespace engine
