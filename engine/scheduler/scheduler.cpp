/*
 * Keeps two lists, per-frame updates and timers, and walks each in its own pass. Callbacks may add
 * or remove entries mid-pass, so removal only sets a flag while running_ is true, and compact()
 * erases the flagged entries and re-sorts the updates once the pass ends. Each entry stores the
 * frame it was added in, so setFrame() must advance before the passes or new entries stay skipped.
 */
#include "engine/scheduler/scheduler.h"

#include <algorithm>

namespace tf {

namespace {
// A float interval of 0.1 is stored as about 0.1000000015, so six frames of 1/60 s fall just
// short; the margin lets the timer fire on the sixth instead of the seventh.
constexpr double kTimeEpsilon = 1e-6;
}

void Scheduler::scheduleUpdate(const void* target, int priority, Callback callback, bool paused)
{
    for (auto& u : updates_)
        if (u.target == target && !u.removed) {
            u.callback = std::move(callback);
            u.priority = priority;
            return;
        }
    updates_.push_back(Update{target, priority, std::move(callback), paused, false, currentFrame_, nextId_++});
    // Re-sorting while updates run would shift them under the loop; it waits until the loop is done.
    if (!running_) compact();
}

void Scheduler::unscheduleUpdate(const void* target)
{
    for (auto& u : updates_)
        if (u.target == target) u.removed = true;
    if (!running_) compact();
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         const std::string& key, bool paused)
{
    unschedule(key, target);
    // With delay 0 and interval 0.5, repeat 3 first fires after 0.5 s, while repeat 0 fires on the
    // next frame.
    double first = delay > 0 ? delay : (repeat > 0 ? interval : 0.0);
    timers_.push_back(Timer{target, key, std::move(callback), interval < 0 ? 0.0 : interval, first,
                            repeat, false, 0.0, paused, false, currentFrame_});
}

void Scheduler::unschedule(const std::string& key, const void* target)
{
    for (auto& t : timers_)
        if (!t.removed && t.target == target && t.key == key) t.removed = true;
    if (!running_) compact();
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    for (auto& t : timers_)
        if (t.target == target) t.removed = true;
    unscheduleUpdate(target);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.removed && t.target == target && t.key == key; });
}

void Scheduler::pauseTarget(const void* target)
{
    for (auto& u : updates_)
        if (u.target == target) u.paused = true;
    for (auto& t : timers_)
        if (t.target == target) t.paused = true;
}

void Scheduler::resumeTarget(const void* target)
{
    for (auto& u : updates_)
        if (u.target == target) u.paused = false;
    for (auto& t : timers_)
        if (t.target == target) t.paused = false;
}

void Scheduler::runUpdates(double dt)
{
    running_ = true;
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].removed || updates_[i].paused || updates_[i].addedFrame >= currentFrame_) continue;
        // Called through a copy: the callback may add an update, and the vector's growth would
        // move the stored one while it runs.
        Callback cb = updates_[i].callback;
        cb(static_cast<float>(dt));
    }
    running_ = false;
    compact();
}

void Scheduler::runTimers(double dt)
{
    running_ = true;
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        if (t.removed || t.paused || t.addedFrame >= currentFrame_) continue;
        t.elapsed += dt;
        double threshold = t.fired ? t.interval : t.firstDelay;
        if (t.elapsed < threshold - kTimeEpsilon) continue;
        // The overshoot carries over so the rate does not drift: with interval 0.1 and steps of
        // 0.04 it fires at 0.12, keeps 0.02 and fires again two steps later.
        t.elapsed = std::max(0.0, t.elapsed - threshold);
        t.fired = true;
        // Repeat 2 gives three calls: the count goes 2, 1, 0, and the call made at 0 is the last.
        bool last = t.repeatsLeft == 0;
        if (!last && t.repeatsLeft != kRepeatForever) --t.repeatsLeft;
        if (last) t.removed = true;  // before the call, so the callback may schedule the key again
        // Once the callback runs, t may dangle, as the callback can grow timers_; nothing may read
        // it afterwards.
        Callback cb = t.callback;
        cb(static_cast<float>(threshold > 0 ? threshold : dt));
    }
    running_ = false;
    compact();
}

void Scheduler::compact()
{
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const Update& u) { return u.removed; }),
                   updates_.end());
    std::stable_sort(updates_.begin(), updates_.end(), [](const Update& a, const Update& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.removed; }),
                  timers_.end());
}

} // namespace tf
