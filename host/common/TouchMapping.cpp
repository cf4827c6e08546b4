/*
 * Maps a window position through the letterboxed picture to frame pixels, then to design points.
 */
#include "host/common/TouchMapping.h"

#include "engine/render/Letterbox.h"

namespace host {

engine::Vec2 windowToDesignPoint(const engine::Vec2& windowPosition, const engine::Size& windowSize,
                                 const engine::Size& framePixels, const engine::Vec2& frameScale)
{
    const engine::Rect picture = engine::letterbox(framePixels, windowSize);
    if (picture.size.width <= 0.0f || frameScale.x <= 0.0f || frameScale.y <= 0.0f) return {};
    const float pixelX = (windowPosition.x - picture.origin.x) * framePixels.width / picture.size.width;
    const float pixelY = (windowPosition.y - picture.origin.y) * framePixels.height / picture.size.height;
    // Flips y before scaling: in a frame 1920 high with scale 2, pixel row 480 becomes (1920 -
    // 480) / 2 = 720.
    return {pixelX / frameScale.x, (framePixels.height - pixelY) / frameScale.y};
}

} // namespace host
