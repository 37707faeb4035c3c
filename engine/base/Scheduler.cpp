#include "engine/base/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {
// Float steps of 1/60 s do not add up exactly; a time within this margin of its mark counts
// as reached, so that 12 steps make 0.2 s.
constexpr float kTimeEpsilon = 1e-4f;
}  // namespace

struct Scheduler::Entry {
    Callback callback;
    const void* target = nullptr;
    std::string key;
    float interval = 0;
    float delay = 0;
    unsigned repeat = 0;  // calls still owed after the next one
    float elapsed = 0;
    bool delayDone = false;
    bool removed = false;
    // Entries made during a step wait for the next one.
    bool fresh = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Entry* Scheduler::find(const std::string& key, const void* target) const {
    for (const auto& entry : _entries) {
        if (!entry->removed && entry->target == target && entry->key == key) return entry.get();
    }
    return nullptr;
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    if (paused) {
        _pausedTargets[target] = true;
    } else {
        _pausedTargets.try_emplace(target, false);
    }
    Entry* entry = find(key, target);
    if (!entry) {
        _entries.push_back(std::make_shared<Entry>());
        entry = _entries.back().get();
        entry->target = target;
        entry->key = key;
    }
    entry->callback = std::move(callback);
    entry->interval = std::max(0.0f, interval);
    entry->delay = std::max(0.0f, delay);
    entry->repeat = repeat;
    entry->elapsed = 0;
    entry->delayDone = entry->delay <= 0;
    entry->fresh = _updating;
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Entry* entry = find(key, target)) entry->removed = true;
    if (!_updating) sweep();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& entry : _entries) {
        if (entry->target == target) entry->removed = true;
    }
    _pausedTargets.erase(target);
    if (!_updating) sweep();
}

void Scheduler::unscheduleAll() {
    for (auto& entry : _entries)
        entry->removed = true;
    _pausedTargets.clear();
    if (!_updating) sweep();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return find(key, target) != nullptr;
}

void Scheduler::pauseTarget(const void* target) {
    _pausedTargets[target] = true;
}

void Scheduler::resumeTarget(const void* target) {
    auto it = _pausedTargets.find(target);
    if (it != _pausedTargets.end()) it->second = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = _pausedTargets.find(target);
    return it != _pausedTargets.end() && it->second;
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    std::lock_guard lock(_queueMutex);
    _queue.push_back(std::move(function));
}

void Scheduler::runMainThreadQueue() {
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard lock(_queueMutex);
        functions.swap(_queue);
    }
    for (auto& function : functions)
        function();
}

void Scheduler::update(float dt) {
    runMainThreadQueue();

    _updating = true;
    for (auto& entry : _entries)
        entry->fresh = false;
    // Index loop: callbacks may schedule new entries, which grow the vector.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        // Hold the entry: its callback may unschedule (and so release) itself while running.
        std::shared_ptr<Entry> entry = _entries[i];
        if (entry->removed || entry->fresh || isTargetPaused(entry->target)) continue;
        entry->elapsed += dt;
        if (!entry->delayDone) {
            if (entry->elapsed + kTimeEpsilon < entry->delay) continue;
            entry->delayDone = true;
        } else if (entry->elapsed + kTimeEpsilon < entry->interval) {
            continue;
        }
        float passed = entry->elapsed;
        entry->elapsed = 0;
        bool last = entry->repeat == 0;
        if (!last && entry->repeat != kRepeatForever) --entry->repeat;
        if (last) entry->removed = true;
        // A copy: the callback may reschedule its own key, replacing the stored function.
        Callback callback = entry->callback;
        callback(passed);
    }
    _updating = false;
    sweep();
}

void Scheduler::sweep() {
    std::erase_if(_entries, [](const auto& entry) { return entry->removed; });
}

}  // namespace engine
