/*
 * Draws a picture as a grid of nine cells whose corner cells keep their size while the others
 * stretch. The insets are kept as distances from the picture's edges and clamped when read, so
 * they can be set in any order and outlast a change of frame. For each axis, draw computes one set
 * of cuts in the picture and one at the drawn size, then pairs them into 16 shared vertices. Both
 * sets count y upwards from the bottom edge, although the cap rectangle is given from the top
 * left.
 */
#include "engine/scene/NineSliceSprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/NodeColor.h"

#include <algorithm>
#include <new>

namespace engine {
namespace {

// The three spans of one axis: [0, a], [a, b], [b, total].
struct Cuts {
    float a;
    float b;
    float total;
};

// The caps keep their size unless the drawn size cannot hold both; then they shrink alike.
Cuts drawnCuts(float low, float high, float drawn)
{
    const float caps = low + high;
    // Caps of 10 and 20 drawn at 100 give cuts at 10, 80 and 100. Testing for caps of zero first
    // also keeps the division below from dividing by zero.
    if (caps <= 0.0f || drawn >= caps) return {low, drawn - high, drawn};
    const float shrink = drawn / caps;
    // Both inner cuts fall on one point, so the middle span is empty: caps of 10 and 30 drawn at
    // 20 shrink by half, to 5 and 15.
    return {low * shrink, low * shrink, drawn};
}

float positionOn(const Cuts& cuts, int step)
{
    switch (step) {
    case 0: return 0.0f;
    case 1: return cuts.a;
    case 2: return cuts.b;
    default: return cuts.total;
    }
}

} // namespace

NineSliceSprite* NineSliceSprite::create(const std::string& file)
{
    return create(file, {});
}

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& capInsets)
{
    return createWithSpriteFrame(SpriteFrame::createWithTexture(TextureCache::getInstance().addImage(file)), capInsets);
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& name)
{
    return createWithSpriteFrameName(name, {});
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name), capInsets);
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* spriteFrame, const Rect& capInsets)
{
    auto* sprite = new (std::nothrow) NineSliceSprite();
    return autoreleaseIfInitialised(sprite, sprite && sprite->initWithSpriteFrame(spriteFrame, capInsets));
}

bool NineSliceSprite::initWithSpriteFrame(SpriteFrame* spriteFrame, const Rect& capInsets)
{
    if (spriteFrame == nullptr || !Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    // Must come before the cap insets, which are worked out from the picture size stored here.
    setSpriteFrame(spriteFrame);
    setCapInsets(capInsets);
    return true;
}

void NineSliceSprite::setSpriteFrame(SpriteFrame* spriteFrame)
{
    if (spriteFrame == nullptr) return;
    frame = spriteFrame;
    pictureSize = spriteFrame->getRectSize();
    // Resets the drawn size to the picture's own, so a preferred size has to be set again after
    // changing the frame.
    setContentSize(pictureSize);
}

void NineSliceSprite::setCapInsets(const Rect& capInsets)
{
    // One positive side is enough for the rectangle to count. With an empty one the stored insets
    // stay behind but are ignored.
    insetsSet = capInsets.size.width > 0.0f || capInsets.size.height > 0.0f;
    if (!insetsSet) return;
    insetLeft = capInsets.origin.x;
    insetTop = capInsets.origin.y;
    // In a picture of 90 by 60, a centre at (20, 10) sized 40 by 30 leaves 20 on the left, 30 on
    // the right, 10 on top and 20 at the bottom.
    insetRight = pictureSize.width - capInsets.getMaxX();
    insetBottom = pictureSize.height - capInsets.getMaxY();
}

// Each inset stays inside the picture, and two opposite insets never overlap.
float NineSliceSprite::getInsetLeft() const
{
    // Setting a single inset ends the thirds for all four; the ones not set then use their stored
    // value, which starts at 0.
    return insetsSet ? std::clamp(insetLeft, 0.0f, pictureSize.width) : pictureSize.width / 3.0f;
}

float NineSliceSprite::getInsetRight() const
{
    // The left inset has precedence: in a picture 90 wide, a left of 60 cuts a right of 50 down to
    // 30. As the left is clamped already, the upper bound cannot be negative, which std::clamp
    // relies on.
    return insetsSet ? std::clamp(insetRight, 0.0f, pictureSize.width - getInsetLeft()) : pictureSize.width / 3.0f;
}

float NineSliceSprite::getInsetTop() const
{
    return insetsSet ? std::clamp(insetTop, 0.0f, pictureSize.height) : pictureSize.height / 3.0f;
}

float NineSliceSprite::getInsetBottom() const
{
    return insetsSet ? std::clamp(insetBottom, 0.0f, pictureSize.height - getInsetTop()) : pictureSize.height / 3.0f;
}

void NineSliceSprite::draw(Renderer& renderer, const AffineTransform& transform)
{
    const Size& size = getContentSize();
    if (!frame || size.width <= 0.0f || size.height <= 0.0f) return;
    const Cuts pictureX{getInsetLeft(), pictureSize.width - getInsetRight(), pictureSize.width};
    const Cuts pictureY{getInsetBottom(), pictureSize.height - getInsetTop(), pictureSize.height};
    const Cuts drawnX = drawnCuts(getInsetLeft(), getInsetRight(), size.width);
    const Cuts drawnY = drawnCuts(getInsetBottom(), getInsetTop(), size.height);

    const Color4B color = displayedColor4B(*this);
    Vertex grid[16];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            Vec2 placed{positionOn(drawnX, column), positionOn(drawnY, row)};
            // Mirrors just the placed point and keeps the texture point, so the caps change sides
            // along with the picture.
            if (flippedX) placed.x = size.width - placed.x;
            if (flippedY) placed.y = size.height - placed.y;
            const Vec2 inPicture{positionOn(pictureX, column), positionOn(pictureY, row)};
            grid[row * 4 + column] = makeVertex(transform, placed, color, frame->texCoordAt(inPicture));
        }
    }
    int indices[54];
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int bottomLeft = row * 4 + column;
            // Two triangles per cell; adding 1 steps right and adding 4 steps up a row. The cell
            // at row 1, column 2 starts at 6 and gives 6, 7, 10 and 10, 7, 11. Nine cells of six
            // indices fill the 54.
            for (const int corner : {bottomLeft, bottomLeft + 1, bottomLeft + 4, bottomLeft + 4, bottomLeft + 1, bottomLeft + 5}) {
                indices[n++] = corner;
            }
        }
    }
    renderer.drawTriangles(frame->getTexture(), BlendMode::NORMAL, grid, 16, indices, 54);
}

} // namespace engine
