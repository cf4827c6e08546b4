/*
 * Steps a screen's entry animation frame by frame, checking that the content scales about the
 * middle of the screen, and reports the peak scale.
 */
#include "support/EntryBounce.h"

#include "support/HeadlessDriver.h"

#include "engine/platform/Director.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testsupport {

float followEntryBounce(const engine::Node& content, int frames)
{
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    float largest = 0.0f;
    for (int frame = 0; frame < frames; ++frame) {
        runFrames(1);
        largest = std::max(largest, content.getScale());
        // The point is taken in the content's own space, so scaling about any other point would
        // shift its world position.
        const engine::Vec2 middle = content.convertToWorldSpace({screen.width / 2.0f, screen.height / 2.0f});
        EXPECT_NEAR(middle.x, screen.width / 2.0f, 0.01f) << "frame " << frame;
        EXPECT_NEAR(middle.y, screen.height / 2.0f, 0.01f) << "frame " << frame;
    }
    return largest;
}

} // namespace testsupport
