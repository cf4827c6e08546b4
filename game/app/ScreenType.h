#pragma once

#include "engine/core/Size.h"

// The screen classes by the ratio height / width of the portrait frame. The values are not in the
// order of the ratio: 2 is the tallest class, 3 lies between 1 and 2. Layouts mostly test for
// SCREEN_4_3, the least tall screens.
enum SCREENTYPE {
    SCREEN_4_3 = 0,
    SCREEN_3_2 = 1,
    SCREEN_16_9 = 2,
    SCREEN_16_10 = 3,
};

// The class of a frame given in pixels.
SCREENTYPE getScreenTypeForFrame(const engine::Size& framePixels);
// The design resolution laid out for a class: always 800 points wide.
engine::Size getDesignResolutionForScreenType(SCREENTYPE type);
