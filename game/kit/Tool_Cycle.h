// The tool cycle every level scene shares. A scene declares its steps as
// rows of data (which tool, its picture and anchor in the hand, its hints,
// what a drag move does, how much of the bar each earned move fills, what
// ends the step) and its step hand-overs as a second table; the cycle runs
// them: pick-up, the tool following the finger, the rate-limited rubbing
// sound, progress, put-back with its return move, the reward with its
// cool-down, and Tool_Entry_Exit.
//
// Guarantees:
// - every pick-up cancels the step's pending hint, so no hint shows while a
//   tool is held;
// - a step's progress is the target percentage the cycle keeps, judged in the
//   same move that earns it, never the bar's value (which an action fills
//   over the next frames); while the bar's action runs, moves earn nothing;
// - putting a tool back mid-step keeps the step's progress;
// - a finished step earns nothing more: its moves do nothing until the next
//   step begins.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/math/geometry.h"
#include "game/furniture/Scene_Frame.h"
#include "game/kit/Reward_Cooldown.h"
#include "game/kit/Step_Progress.h"

namespace tf {
class Node;
class ParticleSystem;
class Sprite;
} // namespace tf

// What one drag move of a held tool did.
enum class Tool_Move {
    Nothing,  // no effect
    Earned,   // a piece of the step's progress
    Finished, // the step is complete now, whatever the bar says
};

// The thing a step picks up.
struct Tool {
    // The icon the tool is taken from: hidden while held, the put-back's destination.
    // None for a bare finger, which simply vanishes when lifted.
    tf::Sprite* icon = nullptr;
    std::string picture;
    tf::Vec2 anchor{0.5f, 0};
    // The scale in the hand; below zero means Item_Scale.
    float scale = -1;
    // The put-back: the move onto the icon, after which the icon shows again.
    float returnSeconds = 0.5f;
    // A sound that loops while the tool is held (its id is kept to stop it).
    const char* loopSound = nullptr;
    // Particles that start at the pick-up (they stop with every put-back).
    tf::ParticleSystem* particles = nullptr;
};

// One step of a scene's tool table.
struct Tool_Step {
    Tool tool;
    // Whether a touch at the point picks the tool up (after the frame's common checks).
    std::function<bool(tf::Vec2)> picks;
    // What this step adds to a pick-up (for example, the progress panel opens the first time).
    std::function<void()> onPickUp;
    // One drag move with the tool held, at the point.
    std::function<Tool_Move(tf::Vec2)> move;
    // The rubbing sound of an earned move, at most once per rubEvery seconds.
    const char* rubSound = nullptr;
    float rubEvery = 0;
    // Each earned move's share of the bar and the progress action's length; no share, no bar.
    float percent = 0;
    float barSeconds = 0.1f;
    // The step is complete once this holds; by default, once its target reaches 100 percent.
    std::function<bool()> complete;
    // How a finished step ends: the tool goes back to its icon, or is simply let go
    // (the scene moves it on itself).
    bool putBackWhenDone = true;
    // What the finished step does next (the scene's own ending).
    std::function<void()> done;
    // The reward of the finished step, at that point, when rewarded.
    bool rewarded = false;
    tf::Vec2 rewardPoint;
    // Tool_Entry_Exit after this many seconds; below zero, the scene hands over itself.
    float handOver = -1;
    // The step's hints: which tool to take where, and what to do with it in hand.
    std::function<void()> hint;
    std::function<void()> tapHint;
    // The hint again this long after a put-back; below zero, none.
    float hintAfterPutBack = 0.5f;
};

// One row of the step hand-over: what Tool_Entry_Exit does when it leaves the step
// before this row's (row 0 is the entrance, step -1).
struct Step_Entry {
    std::function<void()> run;
    // Tool_Indication this long after; 0 at once; below zero, none.
    float hint = -1;
    // View_Done this long after; below zero, none.
    float viewDone = -1;
};

// What the cycle works on, all owned by the scene.
struct Tool_Cycle_Parts {
    Scene_Frame* scene = nullptr;
    Hand_Indication* const* hand = nullptr;
    Setting_Panel* const* stn = nullptr;
    tf::Sprite* inUse = nullptr;
    // The node whose running delay spaces the rubbing sound (the background).
    tf::Node* throttle = nullptr;
    // The bar the steps fill; may be empty.
    Scene_Frame::Progress_Panel progress;
    // Nodes whose running actions keep touches out, beside the in-use sprite and the bar.
    std::vector<tf::Node*> keyNodes;
    // Particles that every put-back stops.
    std::vector<tf::ParticleSystem*> particles;
    // What a put-back adds in this scene.
    std::function<void()> onPutBack;
    // The appreciation voice's cool-down in seconds (0: every time).
    float voiceCooldown = 0;
    std::function<void()> viewDone;
};

// The parts every scene gives: itself, its hand and HUD globals, the in-use sprite, the sound's
// throttle and the progress panel; the rest keep their defaults until the scene sets them.
Tool_Cycle_Parts Frame_Parts(Scene_Frame* scene, Hand_Indication* const* hand, Setting_Panel* const* stn,
                             tf::Sprite* inUse, tf::Node* throttle, const Scene_Frame::Progress_Panel& progress);

class Tool_Cycle {
public:
    void Set_Up(Tool_Cycle_Parts parts, std::vector<Tool_Step> steps, std::vector<Step_Entry> entries);

    int step() const { return step_; }
    bool busy() const { return busy_; }
    const Step_Progress& progress() const { return progress_; }

    // The frame's touch rules: a touch is ignored (and still claimed) while a popup or the story
    // is open, a tool is held, or a key node moves.
    bool ignoresTouch() const;
    // A touch began: picks up the step's tool when its test passes; false when it did not.
    bool Touch_Began(tf::Vec2 point);
    // The held tool follows the finger and the step's move runs.
    void Touch_Moved(tf::Vec2 point);
    // The finger lifts: the tool goes back, and the hint follows.
    void Touch_Ended();

    void Click_Common_Action(const Tool& tool, tf::Vec2 point);
    // The held tool stops what it does and goes back to its icon; the step's progress stays.
    void Tool_End();
    // Lets the held tool go where it is: hints hidden, sounds stopped, HUD buttons back, not busy.
    void Release();
    // The step is complete: the table's ending, reward and hand-over.
    void Finish_Step();
    void Tool_Entry_Exit();
    void Tool_Indication();
    void Tap_Indication();
    // Tool_Indication after the delay, replacing a pending one.
    void Hint_Later(float seconds);
    // The appreciation voice under the cool-down, and the small particle at the point.
    void Reward(tf::Vec2 point, tf::Node* parent = nullptr);

    // Hides all hints of the scene's hand.
    void Hide_Hints() const;

private:
    Tool_Move Run_Move(const Tool_Step& step, tf::Vec2 point);
    const Tool_Step* current() const;

    Tool_Cycle_Parts parts_;
    std::vector<Tool_Step> steps_;
    std::vector<Step_Entry> entries_;
    Step_Progress progress_;
    Reward_Cooldown reward_;
    const Tool* held_ = nullptr;
    int step_ = -1;
    bool busy_ = false;
    bool finished_ = false;
    unsigned loopSound_ = 0;
    unsigned rubSound_ = 0;
};

// The usual panel moves of Tool_Entry_Exit: "Tool_Exit.mp3", show, move by `by` with back-out
// easing; and the reverse move with back-in easing, then hide and the callback.
void Slide_In(tf::Node* node, tf::Vec2 by, float seconds);
void Slide_Out(tf::Node* node, tf::Vec2 by, float seconds, std::function<void()> then = nullptr);

// A finished panel replaced by the next (Commom_Tool_Done): "Tool_Exit.mp3"; the in-use sprite
// leaves by (-1200, 0) in 0.5 s; the finished panel moves by `leaveBy` in 0.75 s (after
// `leaveDelay`), hides and runs `left`; the next panel waits 0.95 s, shows, runs `entered` and moves
// by `enterBy` in 0.75 s; Tool_Indication follows 1.71 s later.
struct Panel_Swap {
    tf::Vec2 leaveBy;
    tf::Vec2 enterBy;
    float leaveDelay = 0;
    std::function<void()> left;
    std::function<void()> entered;
};
void Commom_Tool_Done(Tool_Cycle& cycle, tf::Sprite* inUse, tf::Node* finished, tf::Node* next,
                      const Panel_Swap& swap);
