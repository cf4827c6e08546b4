#pragma once

#include <climits>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

// Runs per-frame updates and timers for targets (normally nodes). Everything is safe to call from
// inside a callback: entries removed during an update stop at once, entries added start with the
// next update. Removed entries are dropped at the end of the next update (or at once by
// unscheduleAll), so that unscheduling many targets one by one costs one pass. Time is
// accumulated in double precision so that long runs of fixed frames land exactly on their
// intervals.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned int REPEAT_FOREVER = UINT_MAX - 1;

    // Per-frame callback of a target; a target has at most one. Lower priorities run first.
    void scheduleUpdate(const Callback& callback, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);

    // A timer: first call after `delay` (or after `interval` when delay is 0), then every
    // `interval` seconds, `repeat` further times. Re-scheduling an existing key only changes its
    // interval.
    void schedule(const Callback& callback, const void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Time scale applied to every dt given to update (1 = real time).
    void setTimeScale(float scale) { timeScale = scale; }
    float getTimeScale() const { return timeScale; }

    void update(float dt);

private:
    struct UpdateEntry {
        const void* target;
        Callback callback;
        int priority;
        bool paused;
        bool removed;
    };
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        double elapsed;
        unsigned int repeat;
        unsigned int timesRun;
        bool useDelay;
        bool paused;
        bool removed;
    };

    Timer* findTimer(const std::string& key, const void* target);
    const Timer* findTimer(const std::string& key, const void* target) const;
    void runTimer(Timer& timer, double dt);
    void purgeRemoved();

    std::vector<UpdateEntry> updates;
    std::vector<Timer> timers;
    std::vector<UpdateEntry> pendingUpdates;
    std::vector<Timer> pendingTimers;
    std::unordered_set<const void*> pausedTargets;
    bool updating = false;
    float timeScale = 1.0f;
};

} // namespace engine
