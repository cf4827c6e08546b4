/*
 * Finds one box around the skeleton's regions by posing a scratch skeleton many times and growing
 * the box to take in their corners. The setup pose goes in first, then evenly spaced moments of
 * each animation. For each pose, SkinVariants supplies the regions a slot could show under the
 * different skins, so more skins do not mean more posing.
 */
#include "engine/skeleton/SkeletonReach.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonPose.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace engine {
namespace {

// The widest spacing until MOST_SAMPLES takes over at about 20 seconds; a 60 second animation is
// sampled every 0.1 seconds.
constexpr float SAMPLE_STEP = 1.0f / 30.0f;
// However long a file says an animation is.
constexpr int MOST_SAMPLES = 600;

// Skins change which attachment a slot's name gives, never where the bones are: one pose per
// sample serves every skin, each slot showing every region its name gives in any skin.
class SkinVariants {
public:
    explicit SkinVariants(const SkeletonData& skeleton) : data(skeleton) {}

    const std::vector<const SkeletonAttachment*>& regions(int slot, const std::string& attachmentName)
    {
        // Worked out once per slot and name. The returned reference stays good while other entries
        // are added, since a std::map does not move its elements.
        const auto known = variants.find({slot, attachmentName});
        if (known != variants.end()) return known->second;
        std::vector<const SkeletonAttachment*> found;
        const SkeletonAttachment* const fallback = data.getDefaultSkin().findAttachment(slot, attachmentName);
        for (const SkeletonSkin& skin : data.getSkins()) {
            const SkeletonAttachment* own = skin.findAttachment(slot, attachmentName);
            const SkeletonAttachment* const shown = own != nullptr ? own : fallback;
            if (shown == nullptr || shown->type != SkeletonAttachmentType::Region) continue;
            // Skins without their own version share the default one, which is measured once: three
            // skins, of which one has its own region, give two entries.
            if (std::find(found.begin(), found.end(), shown) == found.end()) found.push_back(shown);
        }
        return variants.emplace(std::make_pair(slot, attachmentName), std::move(found)).first->second;
    }

private:
    const SkeletonData& data;
    std::map<std::pair<int, std::string>, std::vector<const SkeletonAttachment*>> variants;
};

// Starts inside out, so the first corner sets both ends, and an extent that took in nothing still
// has its lowest above its highest.
struct Extent {
    Vec2 lowest{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 highest{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};

    void include(const SkeletonPose& pose, SkinVariants& skins)
    {
        const std::vector<SkeletonSlot>& slots = pose.getSlots();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // Only an empty name hides a slot here; colour is not looked at, so a faded-out slot
            // still counts.
            if (slots[i].attachmentName.empty()) continue;
            // A copy, so each variant can be tried without touching the pose. It keeps the slot's
            // data, and with it the bone that places the region.
            SkeletonSlot shown = slots[i];
            for (const SkeletonAttachment* region : skins.regions(static_cast<int>(i), shown.attachmentName)) {
                shown.attachment = region;
                const std::vector<float> corners = pose.getAttachmentVertices(shown);
                for (std::size_t c = 0; c + 1 < corners.size(); c += 2) {
                    lowest = {std::min(lowest.x, corners[c]), std::min(lowest.y, corners[c + 1])};
                    highest = {std::max(highest.x, corners[c]), std::max(highest.y, corners[c + 1])};
                }
            }
        }
    }
};

} // namespace

Rect skeletonReach(const std::shared_ptr<const SkeletonData>& data)
{
    SkeletonPose pose(data);
    SkinVariants skins(*data);
    Extent extent;
    pose.setToSetupPose();
    pose.updateWorldTransforms();
    extent.include(pose, skins);
    for (const SkeletonAnimation& animation : data->getAnimations()) {
        // A negative or non-finite duration counts as 0, which leaves a single sample at time 0.
        const float duration = std::isfinite(animation.duration) ? std::max(0.0f, animation.duration) : 0.0f;
        const int samples = std::min(MOST_SAMPLES, static_cast<int>(std::ceil(duration / SAMPLE_STEP)));
        // Both ends are included: 0.05 seconds is 1.5 steps, rounded up to 2, so the poses are at
        // 0, 0.025 and 0.05.
        for (int i = 0; i <= samples; ++i) {
            // Without the reset, values this animation does not set would carry over from the
            // sample or animation before.
            pose.setToSetupPose();
            animation.apply(pose, samples > 0 ? duration * static_cast<float>(i) / static_cast<float>(samples) : 0.0f);
            pose.updateWorldTransforms();
            extent.include(pose, skins);
        }
    }
    if (extent.lowest.x > extent.highest.x) return {};
    return {extent.lowest, {extent.highest.x - extent.lowest.x, extent.highest.y - extent.lowest.y}};
}

} // namespace engine
