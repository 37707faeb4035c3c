#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// For `repeat`: keep calling until unscheduled.
inline constexpr unsigned kRepeatForever = UINT_MAX;

/// Calls functions at the fixed frame step, per target and text key, and runs functions that
/// other threads post for the main thread.
///
/// Within one step, functions run in the order they were first scheduled. A function
/// scheduled during a step first runs in the next step; one unscheduled during a step (even
/// from inside itself) is not called again. The main-thread queue runs before the step's
/// schedules, so what a queued function schedules already runs in that same step. Timing is exact to the frame: with steps of
/// 1/60 s, a function scheduled once with a 0.2 s delay runs in the 12th step.
class Scheduler {
  public:
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Schedules `callback` on `target` under `key`: first after `delay` seconds, then every
    /// `interval` seconds (0 = every step), `repeat` + 1 calls in all. Scheduling a key that
    /// exists replaces its function and timing. A target paused now starts paused.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    /// A paused target's functions are skipped until it is resumed.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    /// Queues `function` to run on the main thread at the start of the next step. The only
    /// member that may be called from another thread.
    void performFunctionInMainThread(std::function<void()> function);

    /// One step of `dt` seconds: the queued main-thread functions, then the due schedules.
    void update(float dt);

  private:
    struct Entry;

    Entry* find(const std::string& key, const void* target) const;
    void runMainThreadQueue();
    void sweep();

    std::vector<std::shared_ptr<Entry>> _entries;
    std::unordered_map<const void*, bool> _pausedTargets;
    bool _updating = false;

    std::mutex _queueMutex;
    std::vector<std::function<void()>> _queue;
};

}  // namespace engine
