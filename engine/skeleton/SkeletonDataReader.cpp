/*
 * Turns the bytes of a skeleton file into a SkeletonData, or into null. parse checks the scale and
 * hands an empty object to a Reader, which fills it section by section in file order: bones,
 * slots, skins, events, animations. That order matters, because later sections hold indices into
 * lists read earlier. All helpers advance one shared BinaryReader. The first failure, whether a
 * helper's false or the reader's own failed state, ends the parse, and the partly filled object is
 * dropped.
 */
#include "engine/skeleton/BinaryReader.h"
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {
namespace {

constexpr char MAGIC[] = {'S', 'K', 'Y', 'B'};
constexpr std::uint16_t VERSION = 1;
// Written in the file as the parent of bone 0. A bone count fits 16 bits, so the last possible
// bone is 65534 and this value can never be a real parent.
constexpr std::uint16_t NO_INDEX = 0xFFFF;

// insert() tells in its second member whether the name was new, so the first repeat ends the loop.
// Lookups by name stop at the first match, so a second item of the same name could never be found.
template <typename T>
bool namesAreUnique(const std::vector<T>& items)
{
    std::set<std::string> seen;
    for (const T& item : items) {
        if (!seen.insert(item.name).second) {
            return false;
        }
    }
    return true;
}

} // namespace

// Reads the binary layout of docs/skeleton-format.md. Every index is checked against the list it
// points into before it is stored, so the rest of the runtime can use indices unchecked.
class SkeletonData::Reader {
public:
    Reader(const std::string& bytes, float lengthScale)
        : in(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), scale(lengthScale) {}

    bool read(SkeletonData& data)
    {
        // The reads run left to right: the four magic bytes, the version, then a 16-bit word that
        // must be zero. MAGIC is a list of characters without a closing zero, so its sizeof is
        // exactly 4.
        if (!in.expectBytes(MAGIC, sizeof(MAGIC)) || in.readU16() != VERSION || in.readU16() != 0) {
            return false;
        }
        data.name = in.readString();
        // The && chain keeps the sections in order and stops at the first that fails. atEnd() also
        // turns away a file with bytes left over after the last animation.
        return readBones(data) && readSlots(data) && readSkins(data) && readEvents(data) &&
               readAnimations(data) && in.ok() && in.atEnd();
    }

private:
    // A length in skeleton units, multiplied by the skeleton's scale.
    float readLength(float factor)
    {
        // The test comes after the multiplication so that it also catches an overflow: 3e38 times
        // 2 does not fit a float and becomes infinite. Failing the reader lets callers read
        // several lengths and test in.ok() once afterwards.
        const float value = in.readF32() * factor;
        if (!std::isfinite(value)) {
            in.fail();
            return 0.0f;
        }
        return value;
    }
    float readLength() { return readLength(scale); }

    Color4B readColor()
    {
        // Separate statements keep the bytes in file order: r, g, b, a. Nothing is tested here;
        // the caller must look at in.ok() before it relies on the colour.
        const std::uint8_t r = in.readU8();
        const std::uint8_t g = in.readU8();
        const std::uint8_t b = in.readU8();
        return {r, g, b, in.readU8()};
    }

    // An index into a list of `count` items, or false.
    bool readIndex(std::size_t count, int& index)
    {
        // On failure index keeps its old value. With a count of 0 no value passes, so a slot entry
        // in a file without slots is refused.
        const std::uint16_t value = in.readU16();
        if (!in.ok() || value >= count) {
            return false;
        }
        index = value;
        return true;
    }

    bool readCurve(SkeletonCurve& curve)
    {
        switch (in.readU8()) {
        case 0:
            curve.type = SkeletonCurve::Type::Linear;
            return in.ok();
        case 1:
            curve.type = SkeletonCurve::Type::Stepped;
            return in.ok();
        case 2:
            curve.type = SkeletonCurve::Type::Bezier;
            curve.cx1 = in.readF32();
            curve.cy1 = in.readF32();
            curve.cx2 = in.readF32();
            curve.cy2 = in.readF32();
            // The bisection in SkeletonCurve needs x(t) to rise, hence the limits on both x
            // values. Written as "inside the range", the comparisons are false for NaN and refuse
            // it too. The y values have no range check, so an easing may go below 0 or above 1.
            return in.ok() && curve.cx1 >= 0.0f && curve.cx1 <= 1.0f && curve.cx2 >= 0.0f && curve.cx2 <= 1.0f;
        default:
            return false;
        }
    }

    bool readBones(SkeletonData& data)
    {
        const std::size_t count = in.readU16();
        // A skeleton needs at least its root, whereas the slot, event and animation lists may be
        // empty.
        if (!in.ok() || count == 0) {
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            BoneData bone;
            bone.name = in.readString();
            const std::uint16_t parent = in.readU16();
            // Bone 0 must have no parent, and each later bone must name a smaller index: bone 3
            // may hang on 0, 1 or 2. This rules out cycles and second roots, and lets one pass in
            // stored order meet every parent before its children.
            if (i == 0 ? parent != NO_INDEX : parent >= i) {
                return false;
            }
            bone.parent = i == 0 ? -1 : parent;
            bone.x = readLength();
            bone.y = readLength();
            // Rotation and scale factors are not lengths, so the skeleton's scale is left out of
            // them.
            bone.rotation = in.readF32();
            bone.scaleX = in.readF32();
            bone.scaleY = in.readF32();
            bone.length = readLength();
            // One test covers all the reads of this bone, before it joins the list.
            if (!in.ok()) {
                return false;
            }
            data.bones.push_back(std::move(bone));
        }
        return namesAreUnique(data.bones);
    }

    bool readSlots(SkeletonData& data)
    {
        const std::size_t count = in.readU16();
        // Testing in.ok() on each round ends the loop soon after the data runs out, however large
        // the count claims to be.
        for (std::size_t i = 0; i < count && in.ok(); ++i) {
            SlotData slot;
            slot.name = in.readString();
            if (!readIndex(data.bones.size(), slot.bone)) {
                return false;
            }
            slot.color = readColor();
            slot.attachment = in.readString();
            data.slots.push_back(std::move(slot));
        }
        return in.ok() && namesAreUnique(data.slots);
    }

    // Reads the kind byte and what follows it. The attachment's name stands before the kind in the
    // file and has already been read by readSkins.
    bool readAttachment(SkeletonAttachment& attachment)
    {
        switch (in.readU8()) {
        case 0:
            attachment.type = SkeletonAttachmentType::Region;
            attachment.region = in.readString();
            attachment.x = readLength();
            attachment.y = readLength();
            attachment.rotation = in.readF32();
            attachment.scaleX = in.readF32();
            attachment.scaleY = in.readF32();
            attachment.width = readLength();
            attachment.height = readLength();
            attachment.color = readColor();
            return in.ok();
        case 1: {
            attachment.type = SkeletonAttachmentType::BoundingBox;
            const std::size_t points = in.readU16();
            // Fewer than three points enclose no area. The count is tested before the reserve,
            // which 16 bits limit to 65535 points, or 131070 floats.
            if (!in.ok() || points < 3) {
                return false;
            }
            attachment.vertices.reserve(points * 2);
            for (std::size_t i = 0; i < points * 2 && in.ok(); ++i) {
                attachment.vertices.push_back(readLength());
            }
            return in.ok();
        }
        default:
            return false;
        }
    }

    bool readSkins(SkeletonData& data)
    {
        const std::size_t count = in.readU16();
        if (!in.ok() || count == 0) {
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            SkeletonSkin skin(in.readString());
            // getDefaultSkin() returns the front of the list without a test, so there must be a
            // first skin and it must be the default one.
            if (i == 0 && skin.getName() != "default") {
                return false;
            }
            const std::size_t entries = in.readU16();
            // The loop needs no in.ok() of its own, because readIndex returns false once the
            // reader has failed.
            for (std::size_t e = 0; e < entries; ++e) {
                int slot = 0;
                if (!readIndex(data.slots.size(), slot)) {
                    return false;
                }
                SkeletonAttachment attachment;
                attachment.name = in.readString();
                // The order of the operands matters: readAttachment must fill the attachment
                // before it is moved into the skin. An empty name, or a refusal by addAttachment,
                // rejects the whole file.
                if (!readAttachment(attachment) || attachment.name.empty() ||
                    !skin.addAttachment(slot, std::move(attachment))) {
                    return false;
                }
            }
            if (!in.ok()) {
                return false;
            }
            data.skins.push_back(std::move(skin));
        }
        // The same rule as namesAreUnique, written out because a skin's name is reached through
        // getName().
        std::set<std::string> names;
        return std::all_of(data.skins.begin(), data.skins.end(),
                           [&names](const SkeletonSkin& skin) { return names.insert(skin.getName()).second; });
    }

    bool readEvents(SkeletonData& data)
    {
        const std::size_t count = in.readU16();
        std::set<std::string> names;
        for (std::size_t i = 0; i < count && in.ok(); ++i) {
            data.eventNames.push_back(in.readString());
            // The name is stored before it is tested, which does no harm: a false result discards
            // the whole SkeletonData.
            if (!names.insert(data.eventNames.back()).second) {
                return false;
            }
        }
        return in.ok();
    }

    // Times must be finite, not negative, in order and within the animation.
    bool readTime(float duration, float& previous, float& time)
    {
        time = in.readF32();
        // Callers start previous at 0, which is what refuses negative times. Equal times are
        // allowed: with a duration of 2, keys at 0, 0.5, 0.5 and 2 pass, while 0.4 after 0.5
        // fails.
        if (!in.ok() || time < previous || time > duration) {
            return false;
        }
        previous = time;
        return true;
    }

    bool readBoneTimeline(const SkeletonData& data, float duration, SkeletonAnimation& animation)
    {
        BoneTimeline timeline;
        if (!readIndex(data.bones.size(), timeline.bone)) {
            return false;
        }
        const std::uint8_t kind = in.readU8();
        // The range is tested before the cast, so only 0, 1 and 2 ever become a BoneTimelineKind.
        if (kind > 2) {
            return false;
        }
        timeline.kind = static_cast<BoneTimelineKind>(kind);
        // Only translation keys are lengths: at a scale of 0.5 an offset of 10 becomes 5. The
        // other kinds pass through readLength with a factor of 1, which leaves the value alone but
        // still checks that it is finite.
        const float factor = timeline.kind == BoneTimelineKind::Translate ? scale : 1.0f;
        const std::size_t keys = in.readU16();
        float previous = 0.0f;
        for (std::size_t k = 0; k < keys; ++k) {
            BoneKey key;
            if (!readTime(duration, previous, key.time)) {
                return false;
            }
            key.first = readLength(factor);
            key.second = readLength(factor);
            if (!readCurve(key.curve)) {
                return false;
            }
            timeline.keys.push_back(key);
        }
        // A timeline without keys is refused, so code that plays one can count on a first key.
        if (!in.ok() || timeline.keys.empty()) {
            return false;
        }
        animation.boneTimelines.push_back(std::move(timeline));
        return true;
    }

    // Kind 0 switches the slot's attachment and kind 1 changes its colour. Attachment keys carry
    // no curve, since a name cannot be blended.
    bool readSlotTimeline(const SkeletonData& data, float duration, SkeletonAnimation& animation)
    {
        int slot = 0;
        if (!readIndex(data.slots.size(), slot)) {
            return false;
        }
        const std::uint8_t kind = in.readU8();
        const std::size_t keys = in.readU16();
        if (!in.ok() || kind > 1 || keys == 0) {
            return false;
        }
        float previous = 0.0f;
        if (kind == 0) {
            AttachmentTimeline timeline{slot, {}};
            for (std::size_t k = 0; k < keys; ++k) {
                AttachmentKey key;
                if (!readTime(duration, previous, key.time)) {
                    return false;
                }
                key.attachment = in.readString();
                timeline.keys.push_back(std::move(key));
            }
            animation.attachmentTimelines.push_back(std::move(timeline));
        } else {
            ColorTimeline timeline{slot, {}};
            for (std::size_t k = 0; k < keys; ++k) {
                ColorKey key;
                if (!readTime(duration, previous, key.time)) {
                    return false;
                }
                key.color = readColor();
                if (!readCurve(key.curve)) {
                    return false;
                }
                timeline.keys.push_back(key);
            }
            animation.colorTimelines.push_back(std::move(timeline));
        }
        // Each readTime notices a failure left by the key before it; this test catches one in the
        // last key, whose attachment name has no later check. The timeline is already in the
        // animation by then, but false discards everything.
        return in.ok();
    }

    bool readAnimation(const SkeletonData& data, SkeletonAnimation& animation)
    {
        animation.name = in.readString();
        animation.duration = in.readF32();
        // A duration of 0 is valid; readTime then accepts keys at time 0 only.
        if (!in.ok() || animation.duration < 0.0f) {
            return false;
        }
        const float duration = animation.duration;
        const std::size_t boneTimelines = in.readU16();
        for (std::size_t i = 0; i < boneTimelines; ++i) {
            if (!readBoneTimeline(data, duration, animation)) {
                return false;
            }
        }
        const std::size_t slotTimelines = in.readU16();
        for (std::size_t i = 0; i < slotTimelines; ++i) {
            if (!readSlotTimeline(data, duration, animation)) {
                return false;
            }
        }
        const std::size_t events = in.readU16();
        // Events have their own time order, independent of the timelines, so previous starts at 0
        // again.
        float previous = 0.0f;
        for (std::size_t i = 0; i < events; ++i) {
            EventKey key;
            // The || keeps the file's order, time first and then the index into the event names,
            // and skips the index when the time is bad.
            if (!readTime(duration, previous, key.time) || !readIndex(data.eventNames.size(), key.event)) {
                return false;
            }
            animation.events.push_back(key);
        }
        return in.ok();
    }

    bool readAnimations(SkeletonData& data)
    {
        const std::size_t count = in.readU16();
        for (std::size_t i = 0; i < count && in.ok(); ++i) {
            SkeletonAnimation animation;
            if (!readAnimation(data, animation)) {
                return false;
            }
            data.animations.push_back(std::move(animation));
        }
        return in.ok() && namesAreUnique(data.animations);
    }

    // The one read position of the whole parse: moving or leaving out a read shifts the meaning of
    // every byte after it.
    BinaryReader in;
    float scale;
};

std::shared_ptr<const SkeletonData> SkeletonData::parse(const std::string& bytes, float scale)
{
    // isfinite is needed beside the comparison because NaN <= 0 is false and would slip through.
    if (!std::isfinite(scale) || scale <= 0.0f) {
        return nullptr;
    }
    // std::make_shared cannot reach the private constructor, so the object is created with new
    // here, inside a member. It is writable only until it is returned as a pointer to const.
    std::shared_ptr<SkeletonData> data(new SkeletonData());
    Reader reader(bytes, scale);
    if (!reader.read(*data)) {
        return nullptr;
    }
    return data;
}

} // namespace engine
