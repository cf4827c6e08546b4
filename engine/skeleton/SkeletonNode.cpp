/*
 * Shows an animated skeleton in the scene, one textured quad for each visible region. update()
 * only advances the animation state and marks the pose as behind; catchUpPose() applies the state
 * later, when draw() or a method that looks up or changes the pose needs it. A node outside the
 * frame therefore costs no posing. The pose and the state exist only after initWithFiles() has
 * succeeded, which is why the methods test them.
 */
#include "engine/skeleton/SkeletonNode.h"

#include "engine/platform/LoadFailure.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/NodeColor.h"
#include "engine/skeleton/RegionQuad.h"
#include "engine/skeleton/SkeletonFileCache.h"

#include <algorithm>
#include <new>

namespace engine {

SkeletonNode* SkeletonNode::create(const std::string& skeletonFile, const std::string& atlasFile, float scale)
{
    auto* node = new (std::nothrow) SkeletonNode();
    // new (std::nothrow) gives null when memory runs out, so node is tested before it is
    // initialised.
    return autoreleaseIfInitialised(node, node && node->initWithFiles(skeletonFile, atlasFile, scale));
}

bool SkeletonNode::initWithFiles(const std::string& skeletonFile, const std::string& atlasFile, float scale)
{
    if (!Node::init()) {
        return false;
    }
    SkeletonFileCache& files = SkeletonFileCache::getInstance();
    std::shared_ptr<const SkeletonData> data = files.getSkeletonData(skeletonFile, scale);
    std::shared_ptr<const SkeletonAtlas> loadedAtlas = files.getAtlas(atlasFile);
    if (!data || !loadedAtlas) {
        // When both files fail, only the skeleton is reported.
        tellLoadFailure(!data ? skeletonFile : atlasFile);
        return false;
    }
    atlas = std::move(loadedAtlas);
    TextureCache& textures = TextureCache::getInstance();
    // Must follow getAtlas, which is what puts the path into the cache. With no path, or no
    // texture known under it, addImage looks for the picture by name.
    const std::string pagePath = files.getPagePath(atlasFile);
    Texture* const known = pagePath.empty() ? nullptr : textures.getTextureForKey(pagePath);
    page = known != nullptr ? known : textures.addImage(atlas->getPageFile());
    // In the skeleton's own coordinates; draw() uses it to skip nodes outside the frame.
    reach = files.getSkeletonReach(skeletonFile, scale);
    pose = std::make_unique<SkeletonPose>(data);
    state = std::make_unique<SkeletonAnimationState>(data);
    return true;
}

std::shared_ptr<TrackEntry> SkeletonNode::setAnimation(int track, const std::string& animationName, bool loop)
{
    return state ? state->setAnimation(track, animationName, loop) : nullptr;
}

std::shared_ptr<TrackEntry> SkeletonNode::addAnimation(int track, const std::string& animationName, bool loop, float delay)
{
    return state ? state->addAnimation(track, animationName, loop, delay) : nullptr;
}

std::shared_ptr<TrackEntry> SkeletonNode::getCurrent(int track) const
{
    return state ? state->getCurrent(track) : nullptr;
}

void SkeletonNode::clearTrack(int track)
{
    if (state) {
        state->clearTrack(track);
    }
}

void SkeletonNode::clearTracks()
{
    if (state) {
        state->clearTracks();
    }
}

void SkeletonNode::setTimeScale(float factor)
{
    if (state) {
        state->setTimeScale(factor);
    }
}

float SkeletonNode::getTimeScale() const
{
    return state ? state->getTimeScale() : 1.0f;
}

bool SkeletonNode::setSkin(const std::string& skinName)
{
    // The pending animation is applied before the skin changes, so it cannot be applied late on
    // top of the new skin's attachments.
    catchUpPose();
    return pose && pose->setSkin(skinName);
}

const std::string& SkeletonNode::getSkinName() const
{
    // Static because the method returns a reference, which must outlive the call.
    static const std::string defaultName = "default";
    return pose ? pose->getSkin().getName() : defaultName;
}

SkeletonBone* SkeletonNode::findBone(const std::string& boneName)
{
    // Bringing the pose up to date first means the caller sees the bone as the last update left
    // it, and changes made to it are not overwritten by an overdue apply. They hold until the next
    // update is applied.
    catchUpPose();
    return pose ? pose->findBone(boneName) : nullptr;
}

const SkeletonSlot* SkeletonNode::findSlot(const std::string& slotName) const
{
    catchUpPose();
    return pose ? pose->findSlot(slotName) : nullptr;
}

std::vector<float> SkeletonNode::getSlotAttachmentVertices(const std::string& slotName) const
{
    const SkeletonSlot* slot = findSlot(slotName);
    // findSlot has already caught up the pose, and a slot that was found implies that pose is not
    // null.
    return slot ? pose->getAttachmentVertices(*slot) : std::vector<float>();
}

void SkeletonNode::setToSetupPose()
{
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

const SkeletonPose* SkeletonNode::getPose() const
{
    catchUpPose();
    return pose.get();
}

void SkeletonNode::setBonesToSetupPose()
{
    // Without this, an apply still pending would later animate over the setup pose.
    catchUpPose();
    if (pose) {
        pose->setBonesToSetupPose();
        // World transforms are derived from the bones' local values, so they are worked out again
        // at once for readers of the pose.
        pose->updateWorldTransforms();
    }
}

void SkeletonNode::setSlotsToSetupPose()
{
    catchUpPose();
    if (pose) {
        pose->setSlotsToSetupPose();
    }
}

void SkeletonNode::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonNode::update(float dt)
{
    if (!state) {
        return;
    }
    std::vector<SkeletonNotification> happened;
    state->update(dt, happened);
    // Set before the listeners run, so that one asking for a bone gets the pose of this update.
    poseBehind = true;
    // Delivery comes last, after the state has finished its own update. The node may be gone when
    // deliver() returns, so no member may be touched after it.
    if (!happened.empty()) {
        deliver(happened);
    }
}

void SkeletonNode::draw(Renderer& renderer, const AffineTransform& transform)
{
    // Tested before the catch-up: a skipped draw leaves the pose behind, and several updates then
    // cost one apply.
    if (!pose || !page || !mayReachFrame(transform, renderer.getFramePixelSize())) {
        return;
    }
    catchUpPose();
    const Color4B nodeColor = displayedColor4B(*this);
    // Slots are stored in draw order, so later ones cover earlier ones.
    for (const SkeletonSlot& slot : pose->getSlots()) {
        const SkeletonAttachment* attachment = slot.attachment;
        if (attachment == nullptr || attachment->type != SkeletonAttachmentType::Region) {
            continue;
        }
        const AtlasRegion* region = atlas->findRegion(attachment->region);
        // A region the atlas does not have leaves out just this slot, not the whole skeleton.
        if (region == nullptr) {
            continue;
        }
        const Color4B color = multiplyColors(nodeColor, multiplyColors(slot.color, attachment->color));
        if (color.a == 0) {
            continue;
        }
        const RegionQuad quad = makeRegionQuad(*attachment, *region, atlas->getPageWidth(), atlas->getPageHeight());
        // Takes corner positions from the bone's coordinates, where the attachment is placed,
        // through the skeleton to the frame.
        const AffineTransform toFrame =
            transform * pose->getBones()[static_cast<std::size_t>(slot.data->bone)].worldTransform;
        Vertex corners[4];
        for (int i = 0; i < 4; ++i) {
            corners[i] = makeVertex(toFrame, quad.positions[i], color, quad.texCoords[i]);
        }
        renderer.drawQuad(page.get(), BlendMode::NORMAL, corners);
    }
}

bool SkeletonNode::mayReachFrame(const AffineTransform& transform, const Size& frame) const
{
    // A quarter of the larger side more on every side, for what falls between the samples and for
    // tracks played over each other.
    const float margin = 0.25f * std::max(reach.size.width, reach.size.height);
    // A reach of 100 by 40 gets a margin of 25 on each side and is tested as 150 by 90.
    const Rect widened{reach.getMinX() - margin, reach.getMinY() - margin, reach.size.width + 2.0f * margin,
                       reach.size.height + 2.0f * margin};
    return transform.applyToRect(widened).intersectsRect({0.0f, 0.0f, frame.width, frame.height});
}

void SkeletonNode::catchUpPose() const
{
    if (!poseBehind || !state || !pose) {
        return;
    }
    // Cleared here and set only by update(), so further calls in the same frame return early.
    // poseUpdates counts the applies actually made.
    poseBehind = false;
    ++poseUpdates;
    state->apply(*pose);
}

void SkeletonNode::deliver(const std::vector<SkeletonNotification>& happened)
{
    // A listener may drop the last reference to this node (removing it from its parent).
    retain();
    for (const SkeletonNotification& notification : happened) {
        if (notification.kind == SkeletonNotification::Kind::Event) {
            // Calls a copy of the listener, so the function stays alive even if it replaces
            // eventListener while running. An empty one is skipped.
            if (const EventListener listener = eventListener) {
                listener(*notification.entry, notification.eventName);
            }
        } else if (const EndListener listener = endListener) {
            listener(*notification.entry);
        }
    }
    // Must stay the last statement, as it may destroy the node.
    release();
}

} // namespace engine
