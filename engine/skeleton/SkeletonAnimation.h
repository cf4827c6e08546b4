#pragma once

#include "engine/core/Color.h"
#include "engine/skeleton/SkeletonCurve.h"

#include <string>
#include <vector>

namespace engine {

class SkeletonPose;

enum class BoneTimelineKind { Translate, Rotate, Scale };

struct BoneKey {
    float time = 0.0f;
    // Translate: x, y offsets; rotate: degrees in `first`; scale: x, y factors.
    float first = 0.0f;
    float second = 0.0f;
    SkeletonCurve curve;
};

struct BoneTimeline {
    int bone = 0;
    BoneTimelineKind kind = BoneTimelineKind::Translate;
    std::vector<BoneKey> keys;
};

struct AttachmentKey {
    float time = 0.0f;
    // Empty hides the slot's attachment.
    std::string attachment;
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

struct ColorKey {
    float time = 0.0f;
    Color4B color;
    SkeletonCurve curve;
};

struct ColorTimeline {
    int slot = 0;
    std::vector<ColorKey> keys;
};

struct EventKey {
    float time = 0.0f;
    int event = 0;
};

// A named animation: timelines that set bone and slot values as offsets from the setup pose, and
// events at given times. Applying it sets only what its timelines touch, so an animation applied
// after another overrides those values and leaves the rest.
struct SkeletonAnimation {
    std::string name;
    float duration = 0.0f;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;
    std::vector<ColorTimeline> colorTimelines;
    // In time order.
    std::vector<EventKey> events;

    // Poses the skeleton at `time` seconds (0 to duration).
    void apply(SkeletonPose& pose, float time) const;
    // Appends the events with from <= time < to, or from <= time <= to when `includeEnd`.
    void collectEvents(float from, float to, bool includeEnd, std::vector<const EventKey*>& out) const;
};

} // namespace engine
