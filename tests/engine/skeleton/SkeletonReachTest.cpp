/*
 * Checks skeletonReach from both sides against a box found by brute force. One pose is walked
 * through the setup pose and the animation samples of each skin, and the check lambda tests the
 * region corners against the reach while widening lowest and highest. A corner outside means the
 * reach is too small; extremes that stop short of its sides mean it is too large.
 */
#include "TestSkeleton.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/skeleton/SkeletonReach.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

// The reach folds every skin into one pose a sample; it must be the box that posing each skin apart,
// at the same samples (every thirtieth of a second, end included), finds: no skin's region outside
// it, and no more than they cover.
TEST(SkeletonReachTest, IsTheBoxOfEverySkinPosedApartAtEverySample)
{
    const std::shared_ptr<const SkeletonData> data = SkeletonData::loadFromFile(testskeleton::skelFile(), 1.0f);
    ASSERT_TRUE(data);
    ASSERT_GE(data->getSkins().size(), 2u);
    const Rect reach = skeletonReach(data);
    ASSERT_GT(reach.size.width, 0.0f);

    constexpr float slack = 1e-3f;
    // The extremes start inside out, lowest at the reach's maximum and highest at its minimum, so
    // the first corners pull them into place. If no corner were visited they would stay swapped
    // and the closing comparisons would fail.
    Vec2 lowest{reach.getMaxX(), reach.getMaxY()};
    Vec2 highest{reach.getMinX(), reach.getMinY()};
    SkeletonPose pose(data);
    const auto check = [&](const std::string& where) {
        pose.updateWorldTransforms();
        for (const SkeletonSlot& slot : pose.getSlots()) {
            if (slot.attachment == nullptr || slot.attachment->type != SkeletonAttachmentType::Region) continue;
            const std::vector<float> corners = pose.getAttachmentVertices(slot);
            for (std::size_t i = 0; i + 1 < corners.size(); i += 2) {
                const Vec2 corner{corners[i], corners[i + 1]};
                EXPECT_TRUE(corner.x >= reach.getMinX() - slack && corner.x <= reach.getMaxX() + slack &&
                            corner.y >= reach.getMinY() - slack && corner.y <= reach.getMaxY() + slack)
                    << where << ", slot " << slot.getName() << ": " << corner.x << ", " << corner.y;
                lowest = {std::fmin(lowest.x, corner.x), std::fmin(lowest.y, corner.y)};
                highest = {std::fmax(highest.x, corner.x), std::fmax(highest.y, corner.y)};
            }
        }
    };
    for (const SkeletonSkin& skin : data->getSkins()) {
        pose.setSkin(skin.getName());
        pose.setToSetupPose();
        check(skin.getName() + " setup pose");
        for (const SkeletonAnimation& animation : data->getAnimations()) {
            // Rounding up keeps the spacing at or below a thirtieth: 0.25 s gives 7.5, so 8
            // samples 0.03125 s apart. A duration of zero gives 0 samples and stops here, before
            // the division below.
            const int samples = static_cast<int>(std::ceil(animation.duration * 30.0f));
            ASSERT_GT(samples, 0);
            for (int step = 0; step <= samples; ++step) {
                const float time = animation.duration * static_cast<float>(step) / static_cast<float>(samples);
                // Each sample starts from the setup pose, so nothing the previous one moved
                // carries over.
                pose.setToSetupPose();
                animation.apply(pose, time);
                check(skin.getName() + " " + animation.name + " at " + std::to_string(time));
            }
        }
    }
    EXPECT_NEAR(lowest.x, reach.getMinX(), slack);
    EXPECT_NEAR(lowest.y, reach.getMinY(), slack);
    EXPECT_NEAR(highest.x, reach.getMaxX(), slack);
    EXPECT_NEAR(highest.y, reach.getMaxY(), slack);
}
