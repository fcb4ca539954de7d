// Per-frame updates and timers.
//
// Guarantees (the engine's timing contract):
// - Updates run every frame in priority order, then registration order;
//   timers fire after the updates, in the order they were scheduled.
// - A timer scheduled during frame N counts from frame N+1: a delay of d
//   seconds fires in the frame where frames / 60 >= d - 1e-6, and a delay of
//   0 fires in the next frame. Repeating timers fire every interval.
// - Scheduling a key that is already pending replaces it; a callback may
//   schedule its own key again; unscheduling a key that is not pending is
//   harmless.
// - A paused target's updates and timers wait (their time does not run).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tf {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    void scheduleUpdate(const void* target, int priority, Callback callback, bool paused);
    void unscheduleUpdate(const void* target);

    // Fires first after `delay` (or after `interval` when delay is 0 and repeat > 0),
    // then every `interval`, repeat more times. Every timer call takes the callback and
    // target first, then its times, then the key, as Node's timer calls do.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                  const std::string& key, bool paused);
    void scheduleOnce(Callback callback, const void* target, float delay, const std::string& key, bool paused)
    {
        schedule(std::move(callback), target, 0, 0, delay, key, paused);
    }
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    void setFrame(uint64_t frame) { currentFrame_ = frame; }
    void runUpdates(double dt);
    void runTimers(double dt);

private:
    struct Update {
        const void* target;
        int priority;
        Callback callback;
        bool paused;
        bool removed;
        uint64_t addedFrame;
        uint64_t order;
    };
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        double interval;
        double firstDelay;
        unsigned repeatsLeft;
        bool fired;
        double elapsed;
        bool paused;
        bool removed;
        uint64_t addedFrame;
    };
    void compact();

    std::vector<Update> updates_;
    std::vector<Timer> timers_;
    uint64_t currentFrame_ = 0;
    uint64_t nextId_ = 1;
    bool running_ = false;
};

} // namespace tf
