#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A bone as posed now: its local values (setup values changed by the animations) and where that
// puts it in the skeleton's coordinates.
struct SkeletonBone {
    const BoneData* data = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // Bone coordinates to skeleton coordinates; valid after SkeletonPose::updateWorldTransforms.
    AffineTransform worldTransform;

    const std::string& getName() const { return data->name; }
    Vec2 getWorldPosition() const { return {worldTransform.tx, worldTransform.ty}; }
};

struct SkeletonSlot {
    const SlotData* data = nullptr;
    Color4B color;
    // The attachment name the slot asks for and what the current skin gives for it (null: nothing).
    std::string attachmentName;
    const SkeletonAttachment* attachment = nullptr;

    const std::string& getName() const { return data->name; }
};

// One skeleton instance: the pose of every bone and slot, and the skin in use.
class SkeletonPose {
public:
    explicit SkeletonPose(std::shared_ptr<const SkeletonData> skeletonData);

    const SkeletonData& getData() const { return *data; }

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // Attachments are looked up in the current skin, then in the default skin. An unknown name
    // leaves the current skin and returns false.
    bool setSkin(const std::string& skinName);
    const SkeletonSkin& getSkin() const { return *skin; }
    // Empty hides the slot's attachment.
    void setAttachment(int slot, const std::string& attachmentName);

    void updateWorldTransforms();

    std::vector<SkeletonBone>& getBones() { return bones; }
    const std::vector<SkeletonBone>& getBones() const { return bones; }
    std::vector<SkeletonSlot>& getSlots() { return slots; }
    const std::vector<SkeletonSlot>& getSlots() const { return slots; }
    // Null when there is no such name.
    SkeletonBone* findBone(const std::string& boneName);
    const SkeletonSlot* findSlot(const std::string& slotName) const;

    // The slot's attachment as x0, y0, x1, y1, ... in skeleton coordinates: a bounding box's
    // polygon, a region's four corners (bottom left, bottom right, top right, top left of its
    // untrimmed box). Empty when the slot shows nothing.
    std::vector<float> getAttachmentVertices(const SkeletonSlot& slot) const;

private:
    const SkeletonAttachment* resolveAttachment(int slot, const std::string& attachmentName) const;

    std::shared_ptr<const SkeletonData> data;
    const SkeletonSkin* skin;
    std::vector<SkeletonBone> bones;
    std::vector<SkeletonSlot> slots;
};

// An attachment's own placement on its bone: translate, rotate (clockwise), scale.
AffineTransform attachmentTransform(const SkeletonAttachment& attachment);

} // namespace engine
