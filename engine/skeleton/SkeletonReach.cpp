#include "engine/skeleton/SkeletonReach.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonPose.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float SAMPLE_STEP = 1.0f / 30.0f;
// However long a file says an animation is.
constexpr int MOST_SAMPLES = 600;

struct Extent {
    Vec2 lowest{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 highest{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};

    void include(const SkeletonPose& pose)
    {
        for (const SkeletonSlot& slot : pose.getSlots()) {
            if (slot.attachment == nullptr || slot.attachment->type != SkeletonAttachmentType::Region) continue;
            const std::vector<float> corners = pose.getAttachmentVertices(slot);
            for (std::size_t i = 0; i + 1 < corners.size(); i += 2) {
                lowest = {std::min(lowest.x, corners[i]), std::min(lowest.y, corners[i + 1])};
                highest = {std::max(highest.x, corners[i]), std::max(highest.y, corners[i + 1])};
            }
        }
    }
};

} // namespace

Rect skeletonReach(const std::shared_ptr<const SkeletonData>& data)
{
    SkeletonPose pose(data);
    Extent extent;
    for (const SkeletonSkin& skin : data->getSkins()) {
        pose.setSkin(skin.getName());
        pose.setToSetupPose();
        pose.updateWorldTransforms();
        extent.include(pose);
        for (const SkeletonAnimation& animation : data->getAnimations()) {
            const float duration = std::isfinite(animation.duration) ? std::max(0.0f, animation.duration) : 0.0f;
            const int samples = std::min(MOST_SAMPLES, static_cast<int>(std::ceil(duration / SAMPLE_STEP)));
            for (int i = 0; i <= samples; ++i) {
                pose.setToSetupPose();
                animation.apply(pose, samples > 0 ? duration * static_cast<float>(i) / static_cast<float>(samples) : 0.0f);
                pose.updateWorldTransforms();
                extent.include(pose);
            }
        }
    }
    if (extent.lowest.x > extent.highest.x) return {};
    return {extent.lowest, {extent.highest.x - extent.lowest.x, extent.highest.y - extent.lowest.y}};
}

} // namespace engine
