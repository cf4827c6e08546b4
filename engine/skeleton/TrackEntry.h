#pragma once

#include "engine/skeleton/SkeletonAnimation.h"

#include <string>

namespace engine {

// One animation scheduled on a track: playing now, or queued behind the one that plays.
class TrackEntry {
public:
    TrackEntry(const SkeletonAnimation& played, int track, bool looping, float delay)
        : animation(&played), trackIndex(track), loop(looping), wait(delay > 0.0f ? delay : 0.0f) {}

    const SkeletonAnimation& getAnimation() const { return *animation; }
    const std::string& getAnimationName() const { return animation->name; }
    int getTrackIndex() const { return trackIndex; }
    bool isLoop() const { return loop; }
    // The play position in the animation, 0 to its duration (a looping one starts over at 0).
    float getAnimationTime() const { return time; }
    // True once the entry has stopped advancing: a non-looping animation that reached its end, or a
    // looping one that finished its pass because another was queued behind it.
    bool isComplete() const { return complete; }

private:
    friend class SkeletonAnimationState;

    const SkeletonAnimation* animation;
    int trackIndex;
    bool loop;
    // Queued entries: seconds still to wait once the entry before has finished.
    float wait;
    float time = 0.0f;
    bool complete = false;
};

} // namespace engine
