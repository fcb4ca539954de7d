/*
 * Runs a scene's table of tool steps as a small state machine. Tool_Entry_Exit moves from step -1
 * to step 0 and onward; within a step, Touch_Began picks the tool up, Touch_Moved lets the step
 * earn progress, and Touch_Ended puts the tool back. A move that completes the step goes through
 * Finish_Step, which may schedule the next Tool_Entry_Exit. Two flags steer this: busy_ while a
 * tool is held, and finished_ from a step's completion until the next hand-over.
 */
#include "game/kit/Tool_Cycle.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/media/particle_system.h"
#include "engine/media/progress_timer.h"
#include "engine/media/sprite.h"
#include "game/app/Globals.h"
#include "game/furniture/Setting_Panel.h"
#include "game/kit/Drag_To_Target.h"
#include "game/kit/Rub_Sound.h"
#include "game/app/Effects.h"

using namespace tf;

namespace {

constexpr Vec2 kParked{100000000, 100000000};
const char* const kHintKey = "Tool_Indication";

} // namespace

Tool_Cycle_Parts Frame_Parts(Scene_Frame* scene, Hand_Indication* const* hand, Setting_Panel* const* stn, Sprite* inUse,
                             Node* throttle, const Scene_Frame::Progress_Panel& progress)
{
    Tool_Cycle_Parts parts;
    parts.scene = scene;
    parts.hand = hand;
    parts.stn = stn;
    parts.inUse = inUse;
    parts.throttle = throttle;
    parts.progress = progress;
    return parts;
}

// The tables must not be replaced while a tool is held, because held_ points into steps_. The bar
// is read from parts_, since the parameter has been moved from by then.
void Tool_Cycle::Set_Up(Tool_Cycle_Parts parts, std::vector<Tool_Step> steps, std::vector<Step_Entry> entries)
{
    parts_ = std::move(parts);
    steps_ = std::move(steps);
    entries_ = std::move(entries);
    progress_.Attach(parts_.progress.bar);
    reward_.Set_Up(parts_.scene, parts_.voiceCooldown);
}

// Null before the entrance (step -1) and after the last step, so callers test it before use.
const Tool_Step* Tool_Cycle::current() const
{
    if (step_ < 0 || step_ >= static_cast<int>(steps_.size())) return nullptr;
    return &steps_[static_cast<std::size_t>(step_)];
}

bool Tool_Cycle::ignoresTouch() const
{
    if (PopupOpen || Introduction || busy_) return true;
    if (Scene_Frame::Any_Running({parts_.inUse, parts_.progress.bar, parts_.progress.back})) return true;
    for (const Node* node : parts_.keyNodes)
        if (node->getNumberOfRunningActions() > 0) return true;
    return false;
}

// Does not consult ignoresTouch(), so the caller has to ask that first. onPickUp runs while busy_
// is still false.
bool Tool_Cycle::Touch_Began(Vec2 point)
{
    const Tool_Step* step = current();
    if (!step || finished_ || !step->picks || !step->picks(point)) return false;
    if (step->onPickUp) step->onPickUp();
    Click_Common_Action(step->tool, point);
    return true;
}

// Keeps the address of the tool, which must therefore outlive the hold. The old hints are cleared
// before Tap_Indication shows the one for the tool in hand.
void Tool_Cycle::Click_Common_Action(const Tool& tool, Vec2 point)
{
    parts_.scene->unschedule(kHintKey);
    Hide_Hints();
    Play("Button_Press.mp3");
    busy_ = true;
    held_ = &tool;
    if (tool.icon) tool.icon->setVisible(false);
    Scene_Frame::Show_In_Use(parts_.inUse, tool.picture, point, tool.anchor, tool.scale < 0 ? Item_Scale : tool.scale);
    if (tool.loopSound) loopSound_ = SimpleAudioEngine::getInstance()->playEffect(tool.loopSound, true);
    if (tool.particles) tool.particles->resetSystem();
    Tap_Indication();
    // The panel may be null, but parts_.stn itself must point at a panel pointer.
    if (*parts_.stn) (*parts_.stn)->Hide_All_Btn();
}

void Tool_Cycle::Touch_Moved(Vec2 point)
{
    if (!busy_) return;
    parts_.inUse->setPosition(point);
    const Tool_Step* step = current();
    if (!step || finished_ || !step->move) return;
    // The sprite has already followed the finger; only the step's move is skipped while the bar
    // fills. Steps without a share of the bar are not held up.
    if (step->percent > 0 && progress_.barMoving()) return;
    if (Run_Move(*step, point) == Tool_Move::Finished) Finish_Step();
}

// A move that reports Finished ends the step at once, without sound or bar share. An earned one
// adds its share first and then asks complete(), which overrides a full bar in both directions. At
// 25 percent a move, the fourth fills the bar. With neither a share nor complete(), only Finished
// ends the step.
Tool_Move Tool_Cycle::Run_Move(const Tool_Step& step, Vec2 point)
{
    const Tool_Move result = step.move(point);
    if (result != Tool_Move::Earned) return result;
    if (step.rubSound) rubSound_ = Rub_Sound(parts_.throttle, step.rubSound, step.rubEvery, rubSound_);
    const bool full = step.percent > 0 && progress_.Earn(step.percent, step.barSeconds);
    const bool complete = step.complete ? step.complete() : full;
    return complete ? Tool_Move::Finished : Tool_Move::Earned;
}

void Tool_Cycle::Touch_Ended()
{
    // A step that finished during the drag has already let the tool go, so the finger's later lift
    // does nothing.
    if (!busy_) return;
    Tool_End();
    const Tool_Step* step = current();
    if (step && step->hintAfterPutBack >= 0) Hint_Later(step->hintAfterPutBack);
}

// Leaves held_ and the in-use sprite alone; Tool_End and Finish_Step clear held_ before calling
// it. Stopping the throttle ends every action on that node, not just the sound's delay.
void Tool_Cycle::Release()
{
    Hide_Hints();
    auto* audio = SimpleAudioEngine::getInstance();
    if (parts_.throttle) parts_.throttle->stopAllActions();
    audio->stopEffect(rubSound_);
    audio->stopEffect(loopSound_);
    for (ParticleSystem* particles : parts_.particles) particles->stopSystem();
    if (parts_.onPutBack) parts_.onPutBack();
    if (*parts_.stn) (*parts_.stn)->Show_All_Btn();
    busy_ = false;
}

void Tool_Cycle::Tool_End()
{
    const Tool* tool = held_;
    held_ = nullptr;
    parts_.inUse->stopAllActions();
    if (tool && tool->icon) {
        Put_Back(parts_.inUse, tool->icon, tool->returnSeconds);
    } else if (tool) {
        parts_.inUse->setVisible(false);
        parts_.inUse->setPosition(kParked);
    }
    Release();
}

void Tool_Cycle::Finish_Step()
{
    const Tool_Step* step = current();
    if (!step || finished_) return;
    // Set before any callback, so a nested call returns at once. The tool is released before
    // done() runs, and step still means the finished row even if done() hands over itself; such a
    // step needs a negative handOver, or the cycle would advance twice.
    finished_ = true;
    if (step->putBackWhenDone) {
        Tool_End();
    } else {
        held_ = nullptr;
        Release();
    }
    if (step->done) step->done();
    if (step->rewarded) Reward(step->rewardPoint);
    if (step->handOver >= 0)
        parts_.scene->scheduleOnce([this](float) { Tool_Entry_Exit(); }, step->handOver, "Tool_Entry_Exit");
}

void Tool_Cycle::Tool_Entry_Exit()
{
    const int old = step_++;
    finished_ = false;
    progress_.Reset();
    // The row equals the new step: leaving step 1 enters step 2 and runs row 2. With three steps,
    // a row 3 would run when the last one is left. The step, flag and progress are already renewed
    // when the row's run is called.
    const std::size_t row = static_cast<std::size_t>(old + 1);
    if (row >= entries_.size()) return;
    const Step_Entry& entry = entries_[row];
    if (entry.run) entry.run();
    if (entry.hint == 0) Tool_Indication();
    else if (entry.hint > 0) Hint_Later(entry.hint);
    if (entry.viewDone >= 0 && parts_.viewDone)
        parts_.scene->scheduleOnce([this](float) { parts_.viewDone(); }, entry.viewDone, "View_Done");
}

void Tool_Cycle::Tool_Indication()
{
    Hide_Hints();
    const Tool_Step* step = current();
    // A hint that comes due while a tool is held shows nothing.
    if (step && step->hint && !busy_) step->hint();
}

void Tool_Cycle::Tap_Indication()
{
    Hide_Hints();
    const Tool_Step* step = current();
    if (step && step->tapHint) step->tapHint();
}

void Tool_Cycle::Hint_Later(float seconds)
{
    parts_.scene->scheduleOnce([this](float) { Tool_Indication(); }, seconds, kHintKey);
}

void Tool_Cycle::Reward(Vec2 point, Node* parent)
{
    reward_.Reward(parent ? parent : parts_.scene, point);
}

void Tool_Cycle::Hide_Hints() const
{
    Scene_Frame::Hide_All_Hints(parts_.hand ? *parts_.hand : nullptr);
}

void Slide_In(Node* node, Vec2 by, float seconds)
{
    Play("Tool_Exit.mp3");
    node->setVisible(true);
    node->runAction(EaseBackOut::create(MoveBy::create(seconds, by)));
}

// The offset is used as given, not negated: to undo a Slide_In by (300, 0), pass (-300, 0).
void Slide_Out(Node* node, Vec2 by, float seconds, std::function<void()> then)
{
    std::vector<FiniteTimeAction*> moves{EaseBackIn::create(MoveBy::create(seconds, by)), Hide::create()};
    if (then) moves.push_back(CallFunc::create(std::move(then)));
    node->runAction(Sequence::create(moves));
}

void Commom_Tool_Done(Tool_Cycle& cycle, Sprite* inUse, Node* finished, Node* next, const Panel_Swap& swap)
{
    Play("Tool_Exit.mp3");
    inUse->runAction(EaseBackIn::create(MoveBy::create(0.5f, {-1200, 0})));
    finished->runAction(Sequence::create({DelayTime::create(swap.leaveDelay),
                                          EaseBackIn::create(MoveBy::create(0.75f, swap.leaveBy)), Hide::create(),
                                          CallFunc::create(swap.left ? swap.left : [] {})}));
    next->runAction(Sequence::create({DelayTime::create(0.95f), Show::create(),
                                      CallFunc::create(swap.entered ? swap.entered : [] {}),
                                      EaseBackOut::create(MoveBy::create(0.75f, swap.enterBy))}));
    // The next panel arrives after 0.95 + 0.75 = 1.70 s, so the hint starts just after it has
    // settled. It belongs to whichever step is current by then.
    cycle.Hint_Later(1.71f);
}
