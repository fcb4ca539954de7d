// Timed actions: the base classes and the manager that steps them.
//
// Timing guarantees (the engine's contract):
// - Every frame advances time by exactly 1/60 s; an action run during frame
//   N takes its first step in frame N+1, so "at once" means the next frame.
// - Something that lasts d seconds completes in the frame where
//   frames / 60 >= d - 1e-6 (0.05 s is 3 frames, 0.1 s is 6, 1 s is 60).
// - A sequence hands the time left over by a finished step to the next step
//   within the same frame, so a chain keeps its total duration; instant
//   actions run in the frame they are reached; a 0 s interval completes in
//   the frame it is stepped and still applies its end state.
// - A repeat whose body takes no time runs the body at most once per frame.
// - An action counts as running from the moment it is run until the frame it
//   completes or is stopped. Stopping a node's actions from inside one of
//   them (a call, a removal) is safe.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/ref.h"

namespace tf {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    // step() results: a negative value means "still running".
    static constexpr double kRunning = -1.0;

    virtual Action* clone() const = 0;
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds; once done returns the unused part of dt (>= 0).
    virtual double step(double dt) = 0;
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const { return done_; }
    virtual double getDuration() const { return 0; }

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // Set by the manager when the action is stopped; composites stop stepping at once.
    void markCancelled() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }

protected:
    Node* target_ = nullptr;
    bool done_ = false;
    bool cancelled_ = false;
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    double getDuration() const override { return duration_; }
    FiniteTimeAction* clone() const override = 0;

protected:
    double duration_ = 0;
};

// Runs once, in the frame it is reached.
class ActionInstant : public FiniteTimeAction {
public:
    double step(double dt) override;
    ActionInstant* clone() const override = 0;

protected:
    virtual void execute() = 0;
};

// Runs for a duration; update(t) receives the progress 0..1.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    // Applies the state at progress t (0..1; eased progress may overshoot).
    virtual void update(float t) {}
    // Whether update(t) alone drives this action (true for the simple ones, false for composites).
    virtual bool isTimeMapped() const { return true; }
    ActionInterval* clone() const override = 0;
    double getElapsed() const { return elapsed_; }
    void initWithDuration(double seconds) { duration_ = seconds < 0 ? 0 : seconds; }

protected:
    double elapsed_ = 0;
};

// Steps the actions of every running node, in the order the nodes got their first action.
class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    // Called by a node's destructor: its actions go and its entry no longer names it.
    void forgetTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // The frame now being run; actions added from now on take their first step in the next one.
    void setFrame(uint64_t frame) { currentFrame_ = frame; }
    // One frame: every unpaused action that was not added during this frame takes a step of dt.
    void update(double dt);
    std::size_t actionCount() const;

private:
    struct Entry {
        RefPtr<Action> action;
        uint64_t addedFrame = 0;
        bool removed = false;
    };
    struct TargetEntry {
        Node* target = nullptr;
        bool paused = false;
        std::vector<Entry> actions;
    };
    TargetEntry* find(const Node* target);
    const TargetEntry* find(const Node* target) const;
    void compact();

    std::vector<TargetEntry> targets_;
    uint64_t currentFrame_ = 0;
    bool stepping_ = false;
};

} // namespace tf
