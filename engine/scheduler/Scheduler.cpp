/*
 * Runs per-frame callbacks and keyed timers for targets known only by their address. Each update
 * calls the per-frame entries by ascending priority, then advances the timers. While it runs, the
 * two main lists keep their length: new entries wait in the pending lists and removals only set a
 * flag. The outermost update then purges the flagged entries and merges the waiting ones, which
 * first run in the next update.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {

// Fixed frames of 1/60 s in single precision add up to a hair under or over a round interval;
// a tolerance far below a frame keeps "six frames make 0.1 s" true.
constexpr double timeTolerance = 1e-5;

} // namespace

void Scheduler::scheduleUpdate(const Callback& callback, const void* target, int priority, bool paused)
{
    // Dropping the earlier entry first keeps at most one live update per target.
    unscheduleUpdate(target);
    UpdateEntry entry{target, callback, priority, paused || isTargetPaused(target), false};
    if (updating) {
        pendingUpdates.push_back(std::move(entry));
        return;
    }
    // Equal priorities keep the order of scheduling: a new 0 among 0, 0, 5 goes in at index 2.
    const auto at = std::upper_bound(updates.begin(), updates.end(), priority,
                                     [](int p, const UpdateEntry& e) { return p < e.priority; });
    updates.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target)
{
    for (UpdateEntry& entry : updates) {
        if (entry.target == target) entry.removed = true;
    }
    // No loop runs callbacks from the pending list, so its entries can be erased at once.
    pendingUpdates.erase(std::remove_if(pendingUpdates.begin(), pendingUpdates.end(),
                                        [target](const UpdateEntry& e) { return e.target == target; }),
                         pendingUpdates.end());
}

void Scheduler::schedule(const Callback& callback, const void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key)
{
    if (Timer* existing = findTimer(key, target)) {
        // Only the interval changes; the callback passed in is dropped, and the old one keeps its
        // elapsed time, repeat count and delay.
        existing->interval = std::max(0.0f, interval);
        return;
    }
    Timer timer{target, key, callback, std::max(0.0f, interval), std::max(0.0f, delay), 0.0, repeat, 0,
                delay > 0.0f, paused || isTargetPaused(target), false};
    if (updating) {
        pendingTimers.push_back(std::move(timer));
    } else {
        timers.push_back(std::move(timer));
    }
}

// The pointer aims into a vector, so it holds only until that list grows or is purged.
Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target)
{
    for (std::vector<Timer>* list : {&timers, &pendingTimers}) {
        for (Timer& timer : *list) {
            // Skipping removed timers lets a key be scheduled afresh before the old entry is
            // purged.
            if (!timer.removed && timer.target == target && timer.key == key) return &timer;
        }
    }
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const
{
    return const_cast<Scheduler*>(this)->findTimer(key, target);
}

void Scheduler::unschedule(const std::string& key, const void* target)
{
    if (Timer* timer = findTimer(key, target)) timer->removed = true;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    unscheduleUpdate(target);
    for (std::vector<Timer>* list : {&timers, &pendingTimers}) {
        for (Timer& timer : *list) {
            if (timer.target == target) timer.removed = true;
        }
    }
    // The pause is forgotten as well, or a new target at the same address would start paused.
    pausedTargets.erase(target);
}

void Scheduler::unscheduleAll()
{
    for (UpdateEntry& entry : updates) entry.removed = true;
    for (Timer& timer : timers) timer.removed = true;
    pendingUpdates.clear();
    pendingTimers.clear();
    pausedTargets.clear();
    // During an update the lists are being walked and may hold the running callback, so the purge
    // is left to the end of update.
    if (!updating) purgeRemoved();
}

void Scheduler::pauseTarget(const void* target)
{
    // Remembering the target makes entries scheduled later start paused too.
    pausedTargets.insert(target);
    for (UpdateEntry& entry : updates) if (entry.target == target) entry.paused = true;
    for (UpdateEntry& entry : pendingUpdates) if (entry.target == target) entry.paused = true;
    for (Timer& timer : timers) if (timer.target == target) timer.paused = true;
    for (Timer& timer : pendingTimers) if (timer.target == target) timer.paused = true;
}

void Scheduler::resumeTarget(const void* target)
{
    pausedTargets.erase(target);
    for (UpdateEntry& entry : updates) if (entry.target == target) entry.paused = false;
    for (UpdateEntry& entry : pendingUpdates) if (entry.target == target) entry.paused = false;
    for (Timer& timer : timers) if (timer.target == target) timer.paused = false;
    for (Timer& timer : pendingTimers) if (timer.target == target) timer.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const
{
    return pausedTargets.count(target) != 0;
}

void Scheduler::runTimer(Timer& timer, double dt)
{
    timer.elapsed += dt;
    // A long frame is caught up in steps: an interval of 0.1 with 0.25 elapsed fires twice and
    // keeps 0.05. The flags are tested on each round because the callback may pause or unschedule
    // its own timer.
    while (!timer.removed && !timer.paused) {
        const double due = timer.useDelay ? timer.delay : timer.interval;
        if (timer.elapsed + timeTolerance < due) return;
        const double ran = timer.interval > 0.0 || timer.useDelay ? due : timer.elapsed;
        // Firing within the tolerance leaves a slightly negative remainder, so the early start is
        // paid back and does not add up.
        timer.elapsed -= ran;
        timer.useDelay = false;
        ++timer.timesRun;
        // The first call is not counted as a repeat: a repeat of 2 gives three calls.
        const bool last = timer.repeat != REPEAT_FOREVER && timer.timesRun > timer.repeat;
        // Marked before the call, so the callback can schedule the same key again and get a new
        // timer.
        if (last) timer.removed = true;
        // Safe to call in place: during an update, entries are only marked as removed and new
        // ones wait in the pending lists, so the function is not destroyed or moved under itself.
        timer.callback(static_cast<float>(ran));
        // Without this return, a zero interval would be due again at once and the loop would not
        // end.
        if (timer.interval <= 0.0) return; // every-frame timers run once per update
    }
}

void Scheduler::update(float frameDt)
{
    // With a time scale of 0, per-frame entries are still called, with a dt of 0.
    const double dt = static_cast<double>(frameDt) * timeScale;
    // An update run from inside a callback leaves the lists to the outer one.
    const bool nested = updating;
    updating = true;
    for (std::size_t i = 0; i < updates.size(); ++i) {
        // Flags are read just before each call, so an entry stopped by an earlier callback is
        // skipped in this same update.
        if (!updates[i].removed && !updates[i].paused) updates[i].callback(static_cast<float>(dt));
    }
    for (std::size_t i = 0; i < timers.size(); ++i) {
        if (!timers[i].removed && !timers[i].paused) runTimer(timers[i], dt);
    }
    updating = nested;
    if (nested) return;
    // Purging before the merge keeps timers cancelled while pending out of the main list.
    purgeRemoved();
    for (UpdateEntry& entry : pendingUpdates) {
        const auto at = std::upper_bound(updates.begin(), updates.end(), entry.priority,
                                         [](int p, const UpdateEntry& e) { return p < e.priority; });
        updates.insert(at, std::move(entry));
    }
    pendingUpdates.clear();
    for (Timer& timer : pendingTimers) timers.push_back(std::move(timer));
    pendingTimers.clear();
}

void Scheduler::purgeRemoved()
{
    updates.erase(std::remove_if(updates.begin(), updates.end(), [](const UpdateEntry& e) { return e.removed; }),
                  updates.end());
    timers.erase(std::remove_if(timers.begin(), timers.end(), [](const Timer& t) { return t.removed; }),
                 timers.end());
    pendingTimers.erase(std::remove_if(pendingTimers.begin(), pendingTimers.end(),
                                       [](const Timer& t) { return t.removed; }),
                        pendingTimers.end());
}

} // namespace engine
