/*
 * Samples keyed timelines at one moment and writes the results into a pose. For each timeline
 * keyBefore picks the key in force; bone and colour timelines then blend it with the following
 * key, while attachments switch without blending. Bone values are computed from the setup data,
 * not from the bone's present values, so applying the same time twice does not accumulate. The key
 * searches rely on keys sorted by time.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/skeleton/SkeletonPose.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The last key at or before `time`, or -1 when time is before the first key.
template <typename Key>
int keyBefore(const std::vector<Key>& keys, float time)
{
    // A key exactly at time counts as reached: keys at 0, 1 and 2 with time 1 give 2 - 1 = 1. Of
    // several keys sharing a time, the last one wins.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Key& key) { return t < key.time; });
    return static_cast<int>(after - keys.begin()) - 1;
}

// The eased fraction between key `index` and the next one.
template <typename Key>
float fractionAfter(const std::vector<Key>& keys, int index, float time)
{
    // The caller must make sure that key index + 1 exists. The earlier key's curve shapes the
    // whole stretch up to the next key.
    const Key& from = keys[static_cast<std::size_t>(index)];
    const Key& to = keys[static_cast<std::size_t>(index) + 1];
    const float span = to.time - from.time;
    const float linear = span > 0.0f ? std::clamp((time - from.time) / span, 0.0f, 1.0f) : 1.0f;
    return from.curve.ease(linear);
}

std::uint8_t mixChannel(std::uint8_t from, std::uint8_t to, float fraction)
{
    const float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * fraction;
    // Clamping comes before the cast because an eased fraction outside 0..1 would push the value
    // out of the byte's range.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

void applyBoneTimeline(const BoneTimeline& timeline, SkeletonBone& bone, float time)
{
    const std::vector<BoneKey>& keys = timeline.keys;
    // Before the first key the index is raised from -1 to 0 and the time test below skips
    // blending, so the first key's values hold; past the last key its values hold. The keys must
    // not be empty.
    const int index = std::max(keyBefore(keys, time), 0);
    float first = keys[static_cast<std::size_t>(index)].first;
    float second = keys[static_cast<std::size_t>(index)].second;
    if (static_cast<std::size_t>(index) + 1 < keys.size() && time >= keys.front().time) {
        const float f = fractionAfter(keys, index, time);
        const BoneKey& next = keys[static_cast<std::size_t>(index) + 1];
        first += (next.first - first) * f;
        second += (next.second - second) * f;
    }
    const BoneData& setup = *bone.data;
    switch (timeline.kind) {
    case BoneTimelineKind::Translate:
        bone.x = setup.x + first;
        bone.y = setup.y + second;
        break;
    case BoneTimelineKind::Rotate:
        // Degrees are blended as plain numbers, not by the shortest turn: halfway from 350 to 10
        // is 180.
        bone.rotation = setup.rotation + first;
        break;
    case BoneTimelineKind::Scale:
        bone.scaleX = setup.scaleX * first;
        bone.scaleY = setup.scaleY * second;
        break;
    }
}

Color4B colorAt(const std::vector<ColorKey>& keys, float time)
{
    const int index = std::max(keyBefore(keys, time), 0);
    const Color4B& from = keys[static_cast<std::size_t>(index)].color;
    if (static_cast<std::size_t>(index) + 1 >= keys.size() || time < keys.front().time) {
        return from;
    }
    const float f = fractionAfter(keys, index, time);
    const Color4B& to = keys[static_cast<std::size_t>(index) + 1].color;
    return {mixChannel(from.r, to.r, f), mixChannel(from.g, to.g, f), mixChannel(from.b, to.b, f),
            mixChannel(from.a, to.a, f)};
}

} // namespace

void SkeletonAnimation::apply(SkeletonPose& pose, float time) const
{
    for (const BoneTimeline& timeline : boneTimelines) {
        applyBoneTimeline(timeline, pose.getBones()[static_cast<std::size_t>(timeline.bone)], time);
    }
    for (const ColorTimeline& timeline : colorTimelines) {
        pose.getSlots()[static_cast<std::size_t>(timeline.slot)].color = colorAt(timeline.keys, time);
    }
    for (const AttachmentTimeline& timeline : attachmentTimelines) {
        // Before its first key an attachment timeline leaves the slot as it is.
        const int index = keyBefore(timeline.keys, time);
        if (index >= 0) {
            pose.setAttachment(timeline.slot, timeline.keys[static_cast<std::size_t>(index)].attachment);
        }
    }
}

void SkeletonAnimation::collectEvents(float from, float to, bool includeEnd, std::vector<const EventKey*>& out) const
{
    for (const EventKey& key : events) {
        // With the end left out, back-to-back windows such as 0 to 0.5 and 0.5 to 1 report an
        // event at 0.5 once, in the second. The pointers lead into events, so they last only while
        // that vector is unchanged.
        if (key.time >= from && (key.time < to || (includeEnd && key.time <= to))) {
            out.push_back(&key);
        }
    }
}

} // namespace engine
