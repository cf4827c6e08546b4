/*
 * Checks that a frame's height divided by its width selects the screen class, and that each class
 * has its own design height at a width of 800.
 */
#include "game/app/ScreenType.h"

#include <gtest/gtest.h>

TEST(ScreenTypeTest, FramesAreClassifiedByTheirRatio)
{
    struct Case {
        engine::Size frame;
        SCREENTYPE type;
        float designHeight;
    };
    // Several frames sit next to a class boundary: 1499 / 1000 = 1.499 already drops from 3:2 to
    // 4:3. The last, 3200 / 1440 = 2.22, shows that taller frames stay in the 16:9 class.
    const Case cases[] = {
        {{1080, 1920}, SCREEN_16_9, 1420.0f},  {{1200, 1920}, SCREEN_16_10, 1310.0f},
        {{640, 960}, SCREEN_3_2, 1200.0f},     {{1536, 2048}, SCREEN_4_3, 1067.5f},
        {{800, 1280}, SCREEN_16_10, 1310.0f},  {{1000, 1759}, SCREEN_16_10, 1310.0f},
        {{1000, 1499}, SCREEN_4_3, 1067.5f},
        // 1760 / 1000 in single precision lies just below 1.76, and 1920 / 1200 just above 1.6.
        {{1000, 1760}, SCREEN_16_10, 1310.0f}, {{1000, 1761}, SCREEN_16_9, 1420.0f},
        {{1440, 3200}, SCREEN_16_9, 1420.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << " x " << c.frame.height);
        EXPECT_EQ(getScreenTypeForFrame(c.frame), c.type);
        EXPECT_EQ(getDesignResolutionForScreenType(c.type), engine::Size(800.0f, c.designHeight));
    }
}
