#pragma once

#include "engine/core/Rect.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonPose.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A node that shows an animated skeleton (docs/skeleton-format.md), drawn from its atlas page. The skeleton's origin is the
// node's origin; the anchor point and content size are the node's own (zero unless set), so they
// move the skeleton only when the game gives the node a size.
//
// Animations advance while the node is in the running scene, by the frame time times the time
// scale, and their events and ends reach the listeners on time whether or not the node is drawn.
// The pose itself is worked out only when it is needed (drawn, or asked for through the bones,
// slots or pose), for the time the animations have reached: a skeleton that is not drawn (hidden,
// off screen) costs no pose work and shows the right pose when it is drawn again.
// Listeners run after the frame's advance, see the frame's pose, and may change the node's
// animations, replace themselves or remove the node.
class SkeletonNode : public Node {
public:
    using EventListener = std::function<void(const TrackEntry& entry, const std::string& eventName)>;
    using EndListener = std::function<void(const TrackEntry& entry)>;

    // Null when either file is missing or broken.
    static SkeletonNode* create(const std::string& skeletonFile, const std::string& atlasFile, float scale);

    // For classes built on this node: loads the skeleton, false when the files are missing or broken.
    // A node whose files failed stays usable: it draws nothing and knows no animation.
    bool initWithFiles(const std::string& skeletonFile, const std::string& atlasFile, float scale);

    // Replaces what plays and waits on the track; null (nothing changes) for an unknown animation.
    std::shared_ptr<TrackEntry> setAnimation(int track, const std::string& animationName, bool loop);
    // Queues the animation behind the track's last one, starting `delay` seconds after it finished.
    std::shared_ptr<TrackEntry> addAnimation(int track, const std::string& animationName, bool loop, float delay = 0.0f);
    std::shared_ptr<TrackEntry> getCurrent(int track = 0) const;
    void clearTrack(int track);
    void clearTracks();
    void setTimeScale(float factor);
    float getTimeScale() const;

    // An unknown skin keeps the current one and returns false.
    bool setSkin(const std::string& skinName);
    // "default" until another skin is set.
    const std::string& getSkinName() const;

    // Each named event once as an animation passes it (once per pass of a looping one).
    void setEventListener(EventListener listener) { eventListener = std::move(listener); }
    // Once when a non-looping animation reaches its end.
    void setEndListener(EndListener listener) { endListener = std::move(listener); }

    // Null when there is no such bone or slot.
    SkeletonBone* findBone(const std::string& boneName);
    const SkeletonSlot* findSlot(const std::string& slotName) const;
    // The vertices of the slot's attachment in this node's coordinates, x0, y0, x1, y1, ...: a
    // bounding box's polygon or a region's four corners. Empty for an unknown or empty slot.
    std::vector<float> getSlotAttachmentVertices(const std::string& slotName) const;

    // Back to the setup pose; the animations pose the skeleton again at the next update.
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // Null when the files failed.
    const SkeletonPose* getPose() const;
    // How many times the pose was worked out from the animations: for tests and benchmarks.
    int getPoseUpdateCount() const { return poseUpdates; }

    void onEnter() override;
    void update(float dt) override;
    // The region attachments in slot order, with the node's displayed colour and opacity.
    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    SkeletonNode() = default;

private:
    void deliver(const std::vector<SkeletonNotification>& happened);
    // Poses the skeleton for the animations' time when they advanced since it was last posed.
    void catchUpPose() const;
    // Whether the skeleton may show in the frame: anywhere its animations can take its regions.
    bool mayReachFrame(const AffineTransform& transform, const Size& frame) const;

    std::shared_ptr<const SkeletonAtlas> atlas;
    // Null when the page picture is missing: the skeleton still animates but draws nothing.
    RefPtr<Texture> page;
    std::unique_ptr<SkeletonPose> pose;
    std::unique_ptr<SkeletonAnimationState> state;
    EventListener eventListener;
    EndListener endListener;
    // Where the regions can be, in the node's space (SkeletonFileCache::getSkeletonReach).
    Rect reach;
    mutable bool poseBehind = false;
    mutable int poseUpdates = 0;
};

} // namespace engine
