#pragma once

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SkeletonPose;

// Something a track passed during an update, for the listeners.
struct SkeletonNotification {
    enum class Kind { Event, End };

    Kind kind = Kind::Event;
    std::shared_ptr<const TrackEntry> entry;
    // For events.
    std::string eventName;
};

// Plays animations on numbered tracks. Tracks are applied from the lowest number up over the setup
// pose, so a higher track overrides what a lower one sets for the same bone value or slot.
//
// A non-looping animation that reaches its end stays on its last frame on track 0; on a higher
// track it is removed, so the pose of the tracks below shows again. An animation queued with
// `addAnimation` starts `delay` seconds after the one before it finished (a looping one finishes at
// the end of the pass it is in).
class SkeletonAnimationState {
public:
    explicit SkeletonAnimationState(std::shared_ptr<const SkeletonData> skeletonData);

    // Replaces what plays and waits on the track. Null, and no change, for an unknown animation or
    // a negative track.
    std::shared_ptr<TrackEntry> setAnimation(int track, const std::string& name, bool loop);
    // Queues the animation behind the track's last one (on an empty track: starts after `delay`).
    std::shared_ptr<TrackEntry> addAnimation(int track, const std::string& name, bool loop, float delay);
    // Null when nothing plays on the track.
    std::shared_ptr<TrackEntry> getCurrent(int track) const;
    void clearTrack(int track);
    void clearTracks();

    // Negative or non-finite factors freeze the animations (0).
    void setTimeScale(float factor);
    float getTimeScale() const { return timeScale; }

    // Advances every track by dt seconds times the time scale and appends what was passed, in order.
    void update(float dt, std::vector<SkeletonNotification>& happened);
    // Poses the skeleton from the setup pose up through every track and updates its world transforms.
    void apply(SkeletonPose& pose) const;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };

    void advance(int index, Track& track, float dt, std::vector<SkeletonNotification>& happened);
    // Plays the entry on for up to `remaining` seconds; returns the seconds left over when it finishes.
    float play(const std::shared_ptr<TrackEntry>& entry, bool queueWaiting, float remaining, std::vector<SkeletonNotification>& happened);

    std::shared_ptr<const SkeletonData> data;
    std::map<int, Track> tracks;
    float timeScale = 1.0f;
};

} // namespace engine
