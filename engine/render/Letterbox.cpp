/*
 * Scales one size to fit inside another and centres it there, giving an empty rectangle when a
 * side is not positive.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>

namespace engine {

Rect letterbox(const Size& frame, const Size& area)
{
    if (frame.width <= 0.0f || frame.height <= 0.0f || area.width <= 0.0f || area.height <= 0.0f) return {};
    // The smaller ratio fits both sides: 100 x 50 in 200 x 200 scales by 2 and lands at (0, 50).
    const float scale = std::min(area.width / frame.width, area.height / frame.height);
    const Size shown = frame * scale;
    return {(area.width - shown.width) / 2.0f, (area.height - shown.height) / 2.0f, shown.width, shown.height};
}

} // namespace engine
