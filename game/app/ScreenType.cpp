#include "game/app/ScreenType.h"

SCREENTYPE getScreenTypeForFrame(const engine::Size& framePixels)
{
    // The ratio is taken in single precision; the two upper bounds are compared in double
    // precision and the lowest in single, which decides frames such as 1200 x 1920.
    const float ratio = framePixels.height / framePixels.width;
    if (static_cast<double>(ratio) >= 1.76) return SCREEN_16_9;
    if (static_cast<double>(ratio) >= 1.6) return SCREEN_16_10;
    if (ratio >= 1.5f) return SCREEN_3_2;
    return SCREEN_4_3;
}

engine::Size getDesignResolutionForScreenType(SCREENTYPE type)
{
    switch (type) {
    case SCREEN_4_3: return {800.0f, 1067.5f};
    case SCREEN_3_2: return {800.0f, 1200.0f};
    case SCREEN_16_10: return {800.0f, 1310.0f};
    case SCREEN_16_9: return {800.0f, 1420.0f};
    }
    return {800.0f, 1420.0f};
}
