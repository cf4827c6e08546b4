#include "host/common/TouchMapping.h"

namespace host {

engine::Vec2 windowToDesignPoint(const engine::Vec2& windowPosition, const engine::Size& windowSize,
                                 const engine::Size& framePixels, const engine::Vec2& frameScale)
{
    if (windowSize.width <= 0.0f || windowSize.height <= 0.0f || frameScale.x <= 0.0f || frameScale.y <= 0.0f) {
        return {};
    }
    const float pixelX = windowPosition.x * framePixels.width / windowSize.width;
    const float pixelY = windowPosition.y * framePixels.height / windowSize.height;
    return {pixelX / frameScale.x, (framePixels.height - pixelY) / frameScale.y};
}

} // namespace host
