#pragma once

#include "engine/core/Color.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonSkin.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct BoneData {
    std::string name;
    // -1 for the root (bone 0); otherwise an earlier bone.
    int parent = -1;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float length = 0.0f;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color4B color;
    // Shown in the setup pose; empty for none.
    std::string attachment;
};

// The shared, read-only content of a compiled skeleton file (docs/skeleton-format.md): bones, slots
// in draw order, skins (skin 0 is "default"), event names and animations. Lengths are already
// multiplied by the scale given when loading.
class SkeletonData {
public:
    // Null when the bytes are not a complete, consistent skeleton file or the scale is not a
    // positive number. Skeleton files are outside input: nothing in them is trusted.
    static std::shared_ptr<const SkeletonData> parse(const std::string& bytes, float scale);
    // Reads the file through the asset lookup; null when it is missing or broken.
    static std::shared_ptr<const SkeletonData> loadFromFile(const std::string& file, float scale);

    const std::string& getName() const { return name; }
    const std::vector<BoneData>& getBones() const { return bones; }
    const std::vector<SlotData>& getSlots() const { return slots; }
    const std::vector<SkeletonSkin>& getSkins() const { return skins; }
    const SkeletonSkin& getDefaultSkin() const { return skins.front(); }
    const std::vector<std::string>& getEventNames() const { return eventNames; }
    const std::vector<SkeletonAnimation>& getAnimations() const { return animations; }

    // -1 / null when there is no such name.
    int findBone(const std::string& boneName) const;
    int findSlot(const std::string& slotName) const;
    const SkeletonSkin* findSkin(const std::string& skinName) const;
    const SkeletonAnimation* findAnimation(const std::string& animationName) const;

private:
    class Reader;

    SkeletonData() = default;

    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkeletonSkin> skins;
    std::vector<std::string> eventNames;
    std::vector<SkeletonAnimation> animations;
};

} // namespace engine
