/*
 * Runs timed actions on nodes and keeps track of which node runs what. The manager holds one entry
 * for each target with that target's actions; update walks them and calls step, whose result is
 * negative while an action runs and otherwise the time it left unused. During that walk, stopped
 * and finished actions are only marked, and compact sweeps them out afterwards, so an action may
 * add or stop others without upsetting the loops.
 */
#include "engine/actions/action.h"

#include <algorithm>

#include "engine/nodes/acting_scene.h"
#include "engine/nodes/node.h"

namespace tf {

namespace {
// Absorbs rounding when many 1/60 s steps are summed; without it a sum just short of the duration
// would cost an extra frame.
constexpr double kTimeEpsilon = 1e-6;
}

void Action::startWithTarget(Node* target)
{
    target_ = target;
    done_ = false;
}

// Takes no time, so the whole dt goes back to the caller. Stepping it again does nothing until
// startWithTarget clears done_.
double ActionInstant::step(double dt)
{
    if (!done_) {
        done_ = true;
        execute();
    }
    return dt;
}

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    elapsed_ = 0;
}

// With a duration of 0.04 s and steps of 1/60 s, the third step reaches 0.05 s, applies progress 1
// and returns 0.01. A duration of 0 finishes in this branch too, so the division below never sees
// it.
double ActionInterval::step(double dt)
{
    if (done_) return dt;
    elapsed_ += dt;
    if (elapsed_ >= duration_ - kTimeEpsilon) {
        done_ = true;
        update(1.0f);
        // Within the epsilon the difference can be slightly negative, which callers would read as
        // still running.
        return std::max(0.0, elapsed_ - duration_);
    }
    update(static_cast<float>(elapsed_ / duration_));
    return kRunning;
}

ActionManager::TargetEntry* ActionManager::find(const Node* target)
{
    for (auto& t : targets_)
        if (t.target == target) return &t;
    return nullptr;
}

const ActionManager::TargetEntry* ActionManager::find(const Node* target) const
{
    for (const auto& t : targets_)
        if (t.target == target) return &t;
    return nullptr;
}

// The paused argument counts only when the target gets a new entry; an existing entry keeps its
// own state.
void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    TargetEntry* entry = find(target);
    if (!entry) {
        targets_.push_back(TargetEntry{target, paused, {}});
        entry = &targets_.back();
    }
    entry->actions.push_back(Entry{RefPtr<Action>(action), currentFrame_, false});
    action->startWithTarget(target);
}

// Marks the action cancelled as well as stopping it, so that a composite in the middle of its own
// step sees this and quits.
void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    for (auto& t : targets_)
        for (auto& e : t.actions)
            if (!e.removed && e.action.get() == action) {
                e.removed = true;
                action->markCancelled();
                action->stop();
            }
    if (!stepping_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    TargetEntry* t = find(target);
    if (!t) return;
    for (auto& e : t->actions)
        if (!e.removed) {
            e.removed = true;
            e.action->markCancelled();
            e.action->stop();
        }
    if (!stepping_) compact();
}

void ActionManager::forgetTarget(Node* target)
{
    TargetEntry* t = find(target);
    if (!t) return;
    removeAllActionsFromTarget(target);
    // Compacting may have dropped the entry already; a remaining one no longer names the node.
    if ((t = find(target))) t->target = nullptr;
}

// Stops only the first action with this tag; others that share it keep running.
void ActionManager::removeActionByTag(int tag, Node* target)
{
    TargetEntry* t = find(target);
    if (!t) return;
    for (auto& e : t->actions)
        if (!e.removed && e.action->getTag() == tag) {
            e.removed = true;
            e.action->markCancelled();
            e.action->stop();
            break;
        }
    if (!stepping_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const TargetEntry* t = find(target);
    if (!t) return nullptr;
    for (const auto& e : t->actions)
        if (!e.removed && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const TargetEntry* t = find(target);
    if (!t) return 0;
    return static_cast<std::size_t>(
        std::count_if(t->actions.begin(), t->actions.end(), [](const Entry& e) { return !e.removed; }));
}

void ActionManager::pauseTarget(Node* target)
{
    if (TargetEntry* t = find(target)) t->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (TargetEntry* t = find(target)) t->paused = false;
}

void ActionManager::update(double dt)
{
    stepping_ = true;
    // Indices, not references: stepping may add targets and actions.
    for (std::size_t ti = 0; ti < targets_.size(); ++ti) {
        if (targets_[ti].paused || !targets_[ti].target) continue;
        // Keeps the node alive while its actions run, even if one of them removes it from its
        // parent.
        RefPtr<Node> keepTarget(targets_[ti].target);
        ActingScene acting(keepTarget.get());
        for (std::size_t ai = 0; ai < targets_[ti].actions.size(); ++ai) {
            if (targets_[ti].paused || !targets_[ti].target) break;
            Entry& e = targets_[ti].actions[ai];
            // An action added in frame 7 is skipped while currentFrame_ is 7 and first steps in
            // frame 8, even though this loop already reaches it.
            if (e.removed || e.addedFrame >= currentFrame_) continue;
            RefPtr<Action> keep = e.action;
            double left = keep->step(dt);
            // The entry may have moved; find it again by identity.
            Entry& again = targets_[ti].actions[ai];
            // An action stopped during its own step is already marked, and must not be stopped a
            // second time.
            if (left >= 0 && !again.removed && again.action.get() == keep.get()) {
                again.removed = true;
                keep->stop();
            }
        }
    }
    stepping_ = false;
    compact();
}

// Erasing shifts the indices update walks by, so this must wait until stepping is over. A target
// whose last action is gone loses its entry, and its paused state with it.
void ActionManager::compact()
{
    for (auto& t : targets_)
        t.actions.erase(std::remove_if(t.actions.begin(), t.actions.end(), [](const Entry& e) { return e.removed; }),
                        t.actions.end());
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [](const TargetEntry& t) { return t.actions.empty() || !t.target; }),
                   targets_.end());
}

std::size_t ActionManager::actionCount() const
{
    std::size_t n = 0;
    for (const auto& t : targets_) n += getNumberOfRunningActionsInTarget(t.target);
    return n;
}

} // namespace tf
