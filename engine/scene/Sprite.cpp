/*
 * Draws a texture frame as one quad, or a plain coloured rectangle when there is no frame. Files,
 * textures and cached names are all turned into a SpriteFrame, and setSpriteFrame stores it
 * together with the matching content size. Flips, blend mode and colour are read at draw time, so
 * changing them needs no rebuilding.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/NodeColor.h"

#include <new>

namespace engine {

Sprite* Sprite::create()
{
    auto* sprite = new (std::nothrow) Sprite();
    return autoreleaseIfInitialised(sprite, sprite && sprite->init());
}

Sprite* Sprite::create(const std::string& file)
{
    auto* sprite = new (std::nothrow) Sprite();
    return autoreleaseIfInitialised(sprite, sprite && sprite->initWithFile(file));
}

Sprite* Sprite::create(const std::string& file, const Rect& rectInPoints)
{
    auto* sprite = new (std::nothrow) Sprite();
    const bool ready = sprite && sprite->initWithFile(file);
    // This needs the frame set by initWithFile: without one, the rectangle would only set a size.
    if (ready) sprite->setTextureRect(rectInPoints);
    return autoreleaseIfInitialised(sprite, ready);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* spriteFrame)
{
    auto* sprite = new (std::nothrow) Sprite();
    return autoreleaseIfInitialised(sprite, sprite && sprite->initWithSpriteFrame(spriteFrame));
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    return createWithSpriteFrame(SpriteFrame::createWithTexture(texture));
}

bool Sprite::init()
{
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& file)
{
    return initWithSpriteFrame(SpriteFrame::createWithTexture(TextureCache::getInstance().addImage(file)));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* spriteFrame)
{
    if (spriteFrame == nullptr || !init()) return false;
    setSpriteFrame(spriteFrame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* spriteFrame)
{
    if (spriteFrame == nullptr) return;
    frame = spriteFrame;
    setContentSize(spriteFrame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName)
{
    setSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName));
}

void Sprite::setTexture(Texture* texture)
{
    if (texture == nullptr) {
        // The content size stays, so the sprite goes on as a plain rectangle as large as before.
        frame = nullptr;
        return;
    }
    setSpriteFrame(SpriteFrame::createWithTexture(texture));
}

void Sprite::setTextureRect(const Rect& rectInPoints)
{
    if (frame) {
        // The rectangle is taken from the whole texture, not from the current frame, so repeated
        // calls do not nest.
        setSpriteFrame(SpriteFrame::createWithTexture(frame->getTexture(), rectInPoints));
    } else {
        setContentSize(rectInPoints.size);
    }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform)
{
    const Size& box = getContentSize();
    const Vec2 origin = frame ? frame->getRectOriginInOriginal() : Vec2{};
    const Size size = frame ? frame->getRectSize() : box;
    if (size.width <= 0.0f || size.height <= 0.0f) return;

    const Vec2 local[4] = {{0.0f, 0.0f}, {size.width, 0.0f}, {0.0f, size.height}, {size.width, size.height}};
    const Color4B color = displayedColor4B(*this);
    Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 placed = origin + local[i];
        // Mirroring happens in the content box, so trimmed margins change sides too: in a box 100
        // wide, picture edges at 10 and 40 move to 90 and 60. The texture coordinates still follow
        // the unflipped corner, which is what mirrors the image.
        if (flippedX) placed.x = box.width - placed.x;
        if (flippedY) placed.y = box.height - placed.y;
        corners[i] = makeVertex(transform, placed, color, frame ? frame->texCoordAt(local[i]) : Vec2{});
    }
    renderer.drawQuad(frame ? frame->getTexture() : nullptr, blend, corners);
}

} // namespace engine
