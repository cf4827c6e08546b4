/*
 * Reads saved pictures at design points, so that tests can name places in the game's own
 * coordinates.
 */
#include "tests/host/desktop/ProgramScreenshot.h"

namespace desktoptest {

engine::Color4B screenshotPixel(const engine::Image& shot, float x, float y)
{
    constexpr float scale = 540.0f / 800.0f;
    // Image rows count from the top while design y counts upwards: y = 0 reads row 959 of 960.
    return shot.getPixel(static_cast<int>(x * scale), shot.height - 1 - static_cast<int>(y * scale));
}

int darkPoints(const engine::Image& shot, const engine::Rect& area, int darkest)
{
    int dark = 0;
    for (float x = area.getMinX(); x < area.getMaxX(); x += 2.0f) {
        for (float y = area.getMinY(); y < area.getMaxY(); y += 2.0f) {
            const engine::Color4B c = screenshotPixel(shot, x, y);
            dark += c.r < darkest && c.g < darkest && c.b < darkest;
        }
    }
    return dark;
}

} // namespace desktoptest
