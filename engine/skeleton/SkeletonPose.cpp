/*
 * Holds one skeleton's changeable pose over shared, read-only skeleton data. Setup values or an
 * animation write the bones' local values and the slots' attachments; updateWorldTransforms turns
 * the local values into skeleton coordinates, and getAttachmentVertices reads the result.
 * Staleness is not tracked, so after changing a bone, update the transforms before asking for
 * vertices. Slots keep the attachment name beside the resolved pointer, which lets a skin change
 * resolve them again.
 */
#include "engine/skeleton/SkeletonPose.h"

#include <cmath>

namespace engine {
namespace {

// Scales first, then rotates, then moves. At 90 degrees with scale 1 the matrix is {0, -1, 1, 0,
// x, y}, which sends (1, 0) to (0, -1) before the move.
AffineTransform localTransform(float x, float y, float rotation, float scaleX, float scaleY)
{
    // Clockwise degrees in a y-up system, as node rotations.
    const float radians = rotation * 3.14159265358979f / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {cosine * scaleX, -sine * scaleX, sine * scaleY, cosine * scaleY, x, y};
}

} // namespace

AffineTransform attachmentTransform(const SkeletonAttachment& attachment)
{
    return localTransform(attachment.x, attachment.y, attachment.rotation, attachment.scaleX, attachment.scaleY);
}

// The skin and the data pointers of bones and slots refer into the shared data, which the pose
// keeps alive. The skin is read through the member, so `data` must stay declared before `skin`.
SkeletonPose::SkeletonPose(std::shared_ptr<const SkeletonData> skeletonData)
    : data(std::move(skeletonData)), skin(&data->getDefaultSkin())
{
    bones.resize(data->getBones().size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        bones[i].data = &data->getBones()[i];
    }
    slots.resize(data->getSlots().size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i].data = &data->getSlots()[i];
    }
    setToSetupPose();
    updateWorldTransforms();
}

// The world transforms keep the old pose until updateWorldTransforms runs.
void SkeletonPose::setToSetupPose()
{
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void SkeletonPose::setBonesToSetupPose()
{
    for (SkeletonBone& bone : bones) {
        bone.x = bone.data->x;
        bone.y = bone.data->y;
        bone.rotation = bone.data->rotation;
        bone.scaleX = bone.data->scaleX;
        bone.scaleY = bone.data->scaleY;
    }
}

void SkeletonPose::setSlotsToSetupPose()
{
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i].color = slots[i].data->color;
        // Goes through the name, so the slot gets the current skin's version of its setup
        // attachment.
        setAttachment(static_cast<int>(i), slots[i].data->attachment);
    }
}

bool SkeletonPose::setSkin(const std::string& skinName)
{
    const SkeletonSkin* found = data->findSkin(skinName);
    if (found == nullptr) {
        return false;
    }
    skin = found;
    // The names stay as they were: a slot whose name gave nothing in the old skin may show
    // something in the new one, and the reverse.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i].attachment = resolveAttachment(static_cast<int>(i), slots[i].attachmentName);
    }
    return true;
}

void SkeletonPose::setAttachment(int slot, const std::string& attachmentName)
{
    SkeletonSlot& target = slots[static_cast<std::size_t>(slot)];
    // A name that is already resolved costs no new lookup. Its pointer is still right because
    // setSkin resolves every slot again.
    if (target.attachmentName != attachmentName || target.attachment == nullptr) {
        target.attachmentName = attachmentName;
        target.attachment = resolveAttachment(slot, attachmentName);
    }
}

const SkeletonAttachment* SkeletonPose::resolveAttachment(int slot, const std::string& attachmentName) const
{
    if (attachmentName.empty()) {
        return nullptr;
    }
    const SkeletonAttachment* found = skin->findAttachment(slot, attachmentName);
    return found != nullptr ? found : data->getDefaultSkin().findAttachment(slot, attachmentName);
}

void SkeletonPose::updateWorldTransforms()
{
    // With a parent at (10, 0) turned 90 degrees, a child at local (5, 0) lands at (10, -5).
    for (SkeletonBone& bone : bones) {
        const AffineTransform local = localTransform(bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY);
        // Parents come before their children, so the parent's transform is already current.
        bone.worldTransform = bone.data->parent < 0
                                  ? local
                                  : bones[static_cast<std::size_t>(bone.data->parent)].worldTransform * local;
    }
}

SkeletonBone* SkeletonPose::findBone(const std::string& boneName)
{
    const int index = data->findBone(boneName);
    return index < 0 ? nullptr : &bones[static_cast<std::size_t>(index)];
}

const SkeletonSlot* SkeletonPose::findSlot(const std::string& slotName) const
{
    const int index = data->findSlot(slotName);
    return index < 0 ? nullptr : &slots[static_cast<std::size_t>(index)];
}

std::vector<float> SkeletonPose::getAttachmentVertices(const SkeletonSlot& slot) const
{
    std::vector<float> out;
    if (slot.attachment == nullptr) {
        return out;
    }
    const SkeletonAttachment& attachment = *slot.attachment;
    const AffineTransform& boneTransform = bones[static_cast<std::size_t>(slot.data->bone)].worldTransform;
    if (attachment.type == SkeletonAttachmentType::BoundingBox) {
        out.reserve(attachment.vertices.size());
        // Polygon points are already in bone coordinates, so the attachment's own placement is not
        // applied. A last x without its y is dropped.
        for (std::size_t i = 0; i + 1 < attachment.vertices.size(); i += 2) {
            const Vec2 p = boneTransform.apply({attachment.vertices[i], attachment.vertices[i + 1]});
            out.push_back(p.x);
            out.push_back(p.y);
        }
        return out;
    }
    const AffineTransform transform = boneTransform * attachmentTransform(attachment);
    const float halfWidth = attachment.width * 0.5f;
    const float halfHeight = attachment.height * 0.5f;
    // The corners are centred on the attachment's origin: a 40 by 20 region starts from (-20,
    // -10), (20, -10), (20, 10) and (-20, 10), placed first by the attachment, then by the bone.
    for (const Vec2& corner : {Vec2{-halfWidth, -halfHeight}, Vec2{halfWidth, -halfHeight},
                               Vec2{halfWidth, halfHeight}, Vec2{-halfWidth, halfHeight}}) {
        const Vec2 p = transform.apply(corner);
        out.push_back(p.x);
        out.push_back(p.y);
    }
    return out;
}

} // namespace engine
