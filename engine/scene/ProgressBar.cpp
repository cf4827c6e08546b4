/*
 * Draws the part of a sprite that a percentage uncovers, cutting the picture rather than squeezing
 * it. The setters only store clamped values; each draw has getShownRect turn them into a
 * rectangle, intersects that with the frame's picture and reads the texture at the cut corners.
 * The sprite lends its frame, size, colour and blend mode, while its own position, scale and flips
 * play no part.
 */
#include "engine/scene/ProgressBar.h"

#include "engine/render/Renderer.h"
#include "engine/scene/NodeColor.h"

#include <algorithm>
#include <new>

namespace engine {

ProgressBar* ProgressBar::create(Sprite* sprite)
{
    auto* bar = new (std::nothrow) ProgressBar();
    return autoreleaseIfInitialised(bar, bar && bar->initWithSprite(sprite));
}

bool ProgressBar::initWithSprite(Sprite* barSprite)
{
    if (barSprite == nullptr || !Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(barSprite);
    return true;
}

void ProgressBar::setPercentage(float percent)
{
    percentage = std::clamp(percent, 0.0f, 100.0f);
}

void ProgressBar::setMidpoint(const Vec2& point)
{
    midpoint = {std::clamp(point.x, 0.0f, 1.0f), std::clamp(point.y, 0.0f, 1.0f)};
}

void ProgressBar::setBarChangeRate(const Vec2& rate)
{
    changeRate = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

void ProgressBar::setSprite(Sprite* barSprite)
{
    if (barSprite == nullptr) return;
    sprite = barSprite;
    // The size is copied here once, so a later change of the sprite's size reaches the bar only
    // through another call.
    setContentSize(barSprite->getContentSize());
}

Rect ProgressBar::getShownRect() const
{
    const Size& size = getContentSize();
    const float alpha = percentage / 100.0f;
    // An axis that does not change is always shown whole.
    const Vec2 shown{changeRate.x * alpha + (1.0f - changeRate.x), changeRate.y * alpha + (1.0f - changeRate.y)};
    // The hidden share of each axis is split by the mid-point. At 25 percent of a 200 wide bar
    // that grows in x, 50 points show: from 0 with mid-point x 0, from 75 with 0.5, from 150 with
    // 1.
    const Vec2 start{midpoint.x * (1.0f - shown.x), midpoint.y * (1.0f - shown.y)};
    return {start.x * size.width, start.y * size.height, shown.x * size.width, shown.y * size.height};
}

void ProgressBar::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (!sprite) return;
    const Rect shown = getShownRect();
    SpriteFrame* const frame = sprite->getSpriteFrame();
    // The picture's own rectangle inside the sprite (a trimmed frame covers part of it).
    const Rect picture = frame ? Rect{frame->getRectOriginInOriginal(), frame->getRectSize()}
                               : Rect{{0.0f, 0.0f}, sprite->getContentSize()};
    const float minX = std::max(shown.getMinX(), picture.getMinX());
    const float maxX = std::min(shown.getMaxX(), picture.getMaxX());
    const float minY = std::max(shown.getMinY(), picture.getMinY());
    const float maxY = std::min(shown.getMaxY(), picture.getMaxY());
    // Nothing is left at zero percent, or while the uncovered part lies wholly in a trimmed
    // margin.
    if (maxX <= minX || maxY <= minY) return;

    const Color4B color = multiplyColors(displayedColor4B(*this), displayedColor4B(*sprite));
    const Vec2 local[4] = {{minX, minY}, {maxX, minY}, {minX, maxY}, {maxX, maxY}};
    Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
        // Texture coordinates count from the picture's own corner: with a picture origin of x 10,
        // a cut at x 50 reads the texture at 40.
        const Vec2 texCoord = frame ? frame->texCoordAt(local[i] - picture.origin) : Vec2{};
        corners[i] = makeVertex(transform, local[i], color, texCoord);
    }
    renderer.drawQuad(frame ? frame->getTexture() : nullptr, sprite->getBlendMode(), corners);
}

} // namespace engine
