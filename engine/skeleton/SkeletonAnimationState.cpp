/*
 * Moves each track's playing animation forward in time, hands over to queued ones, and poses a
 * skeleton from the result. Within update, advance spends a time step on one track, alternating
 * between play and the waits of queued entries until the step is used up or nothing is left to
 * run. What was passed is appended to a list rather than called back, so the tracks cannot change
 * while they are being walked. The const apply only reads the entries' times, so it shows the
 * state left by the last update or track change.
 */
#include "engine/skeleton/SkeletonAnimationState.h"

#include "engine/skeleton/SkeletonPose.h"

#include <cmath>

namespace engine {
namespace {

// A single update plays at most this many passes of a looping animation, so that a huge step (an
// absurd time scale from data) cannot stall the frame; the passes beyond are skipped.
constexpr int MAX_PASSES_PER_UPDATE = 64;

} // namespace

SkeletonAnimationState::SkeletonAnimationState(std::shared_ptr<const SkeletonData> skeletonData)
    : data(std::move(skeletonData))
{
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::setAnimation(int track, const std::string& name, bool loop)
{
    const SkeletonAnimation* animation = data->findAnimation(name);
    if (track < 0 || animation == nullptr) {
        return nullptr;
    }
    Track& target = tracks[track];
    // The replaced entry and the queued ones are dropped without an End notification.
    target.current = std::make_shared<TrackEntry>(*animation, track, loop, 0.0f);
    target.queue.clear();
    return target.current;
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::addAnimation(int track, const std::string& name, bool loop,
                                                                 float delay)
{
    const SkeletonAnimation* animation = data->findAnimation(name);
    if (track < 0 || animation == nullptr) {
        return nullptr;
    }
    // A NaN wait would compare false against the remaining time in advance and then spoil the time
    // left, so non-finite delays become 0.
    const float wait = std::isfinite(delay) ? delay : 0.0f;
    auto entry = std::make_shared<TrackEntry>(*animation, track, loop, wait);
    tracks[track].queue.push_back(entry);
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::getCurrent(int track) const
{
    const auto found = tracks.find(track);
    return found == tracks.end() ? nullptr : found->second.current;
}

void SkeletonAnimationState::clearTrack(int track)
{
    tracks.erase(track);
}

void SkeletonAnimationState::clearTracks()
{
    tracks.clear();
}

void SkeletonAnimationState::setTimeScale(float factor)
{
    timeScale = std::isfinite(factor) && factor > 0.0f ? factor : 0.0f;
}

void SkeletonAnimationState::update(float dt, std::vector<SkeletonNotification>& happened)
{
    // A step of 0 still goes through, so a queued entry with no wait starts on an idle track even
    // when time is frozen.
    const float step = dt * timeScale;
    if (!std::isfinite(step) || step < 0.0f) {
        return;
    }
    for (auto& [index, track] : tracks) {
        advance(index, track, step, happened);
    }
}

void SkeletonAnimationState::advance(int index, Track& track, float dt, std::vector<SkeletonNotification>& happened)
{
    float remaining = dt;
    for (;;) {
        // Time left over by one entry flows into the next. With a step of 1.0, a current entry 0.3
        // from its end and a queued wait of 0.2, the next entry plays for 0.5 in this same update.
        if (track.current && !track.current->complete) {
            remaining = play(track.current, !track.queue.empty(), remaining, happened);
            if (!track.current->complete) {
                return;
            }
        }
        if (track.queue.empty()) {
            // A finished animation above track 0 steps aside for the tracks below.
            if (track.current && index > 0) {
                // This happens only once the queue is empty, so a finished entry holds its last
                // frame while a queued one is still waiting.
                track.current.reset();
            }
            return;
        }
        TrackEntry& next = *track.queue.front();
        if (next.wait > remaining) {
            next.wait -= remaining;
            return;
        }
        remaining -= next.wait;
        next.wait = 0.0f;
        // The track takes its share of the entry before the pop, which keeps next's object alive.
        track.current = track.queue.front();
        track.queue.pop_front();
    }
}

float SkeletonAnimationState::play(const std::shared_ptr<TrackEntry>& entry, bool queueWaiting, float remaining,
                                   std::vector<SkeletonNotification>& happened)
{
    const SkeletonAnimation& animation = entry->getAnimation();
    const float duration = animation.duration;
    std::vector<const EventKey*> passed;
    const auto collect = [&](float from, float to, bool includeEnd) {
        animation.collectEvents(from, to, includeEnd, passed);
        for (const EventKey* key : passed) {
            SkeletonNotification notification;
            notification.entry = entry;
            notification.eventName = data->getEventNames()[static_cast<std::size_t>(key->event)];
            happened.push_back(std::move(notification));
        }
        passed.clear();
    };

    // A looping animation without length would use up no time and spin forever below. It completes
    // only when something is queued, and hands on all the time it was given.
    if (entry->loop && duration <= 0.0f) {
        entry->complete = queueWaiting;
        return remaining;
    }
    for (int passes = 1;; ++passes) {
        const float target = entry->time + remaining;
        if (target < duration) {
            collect(entry->time, target, false);
            entry->time = target;
            return 0.0f;
        }
        // The end is included here because the next pass starts again at 0 and would miss an event
        // at exactly duration. With duration 1, time 0.8 and 0.5 remaining, this collects 0.8 to 1
        // and leaves 0.3 for the next pass.
        collect(entry->time, duration, true);
        remaining = target - duration;
        // A waiting entry ends a loop at the end of its current pass; only non-looping entries
        // report End.
        if (!entry->loop || queueWaiting) {
            entry->time = duration;
            entry->complete = true;
            if (!entry->loop) {
                SkeletonNotification end;
                end.kind = SkeletonNotification::Kind::End;
                end.entry = entry;
                happened.push_back(std::move(end));
            }
            return remaining;
        }
        entry->time = 0.0f;
        if (passes == MAX_PASSES_PER_UPDATE) {
            // The remainder is shorter than duration, so the next round takes the early return.
            // From time 0 with duration 1, a step of 1000.25 has 936.25 left after 64 passes and
            // goes on with 0.25; events of the skipped passes are not reported.
            remaining = std::fmod(remaining, duration);
        }
    }
}

void SkeletonAnimationState::apply(SkeletonPose& pose) const
{
    // Animations write only what their timelines touch, so without this reset values from an
    // earlier frame would linger. World transforms come last because they depend on the final bone
    // values.
    pose.setToSetupPose();
    for (const auto& numbered : tracks) {
        const std::shared_ptr<TrackEntry>& current = numbered.second.current;
        if (current) {
            current->getAnimation().apply(pose, current->time);
        }
    }
    pose.updateWorldTransforms();
}

} // namespace engine
