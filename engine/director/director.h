// The director: the scene stack, the frame loop and the engine's services.
//
// One frame (mainLoop), in this fixed order:
//   1. frame-start hooks, in the order they were added (host events recorded on
//      other threads are handed over here); a hook added during them first runs
//      in the next frame, a hook removed during them runs no more, and a hook may
//      remove itself;
//   2. queued input is dispatched;
//   3. the running scenes' actions step;
//   4. per-frame update(dt) callbacks run;
//   5. timers fire (and a timed input lock may end);
//   6. a running transition advances and may end;
//   7. a requested scene change is applied;
//   8. the autorelease pool is drained; after a scene change, the pictures no
//      living node uses are released.
// Drawing is the host's last step of a frame (buildDrawList), and only when
// it wants pixels. Every frame is exactly 1/60 s of game time; game and engine
// code never read the wall clock.
//
// Scene stack: push covers a scene (it pauses), pop uncovers it (it goes on
// where it was), replace swaps the top scene. A push or replace with a
// transition, also one of 0 s, runs through the transition: the incoming scene
// starts at once, the outgoing one keeps running until the transition ends
// and only then is covered or removed. Input is off while a transition runs;
// at its end a plain lock is lifted and a timed lock stays. Pop is immediate
// (in this frame's scene-change step) and changes no lock.
//
// Only the scene the player is going to changes scenes. That scene is the
// incoming one of a requested change (the scene below the top for a pop), else
// the incoming scene of a running transition, else the running scene. A push,
// pop, replace or end asked from the code of any other scene (ActingScene:
// one that has started leaving, or is covered or about to be) does nothing
// and is logged; so the first change a scene asks for in a frame wins.
// Requests from outside any scene's code (the host, start-up, tests) always
// count.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/ref.h"
#include "engine/director/gl_view.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scheduler/scheduler.h"
#include "engine/store/key_value_store.h"

namespace tf {

class Scene;
class TransitionScene;
class DrawList;

class Director {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    static Director* getInstance();
    // The director if one exists, without making one (destructors use it).
    static Director* peekInstance();
    // Ends everything: scenes are released and the services forgotten (tests make a new one).
    static void destroyInstance();

    // View and resolution.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_.get(); }
    // The design size once set (else the surface size).
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {}; }
    Vec2 convertToGL(Vec2 viewPoint) const;
    Vec2 convertToUI(Vec2 designPoint) const;
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    // Scenes.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Replaces the running scene and drops every covered scene beneath it.
    void replaceSceneClearingStack(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return running_.get(); }
    // The scene the player sees: the running scene, or the incoming one of a transition.
    Scene* getVisibleScene() const;
    TransitionScene* getRunningTransition() const;
    // The scene the player is going to (see above); null once the last scene is popped.
    Scene* getSceneGoingTo() const;
    std::size_t getSceneStackSize() const { return stack_.size(); }
    const std::vector<RefPtr<Scene>>& getSceneStack() const { return stack_; }

    // Life.
    void end();
    bool isEnded() const { return ended_; }
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Hooks the host calls for the application's background and foreground.
    void enterBackground();
    void enterForeground();

    // Frames.
    void mainLoop();
    uint64_t getFrameCount() const { return frame_; }
    double getTotalTime() const { return static_cast<double>(frame_) * kFrameSeconds; }
    using FrameHookId = uint64_t;
    // Returns the id that removes the hook again; removing an id that is not there is harmless.
    FrameHookId addFrameStartHook(std::function<void()> hook);
    void removeFrameStartHook(FrameHookId id);

    // Input from the host, in view pixels; dispatched at the start of the next frame.
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    void queueTouch(TouchPhase phase, int id, Vec2 viewPoint);
    void queueKeyReleased(KeyCode key);
    void queueKeyPressed(KeyCode key);

    // Drawing: the visible scene (or transition) into a list of triangles. What changes no pixel
    // (fully transparent, or wholly outside the design area) is left out, and the quads that opaque
    // pictures drawn later hide are cut to what shows (DrawList::hideCovered), unless switched off
    // (to compare frames drawn both ways).
    void buildDrawList(DrawList& list);
    void setSkipsUnseen(bool skips) { skipsUnseen_ = skips; }
    void setHidesCovered(bool hides) { hidesCovered_ = hides; }

    ActionManager* getActionManager() { return &actions_; }
    Scheduler* getScheduler() { return &scheduler_; }
    EventDispatcher* getEventDispatcher() { return &dispatcher_; }
    KeyValueStore* getStore() { return &store_; }

    ~Director();

private:
    Director() = default;
    enum class Change { None, Replace, ReplaceClearing, Push, Pop };
    struct QueuedInput {
        bool isKey;
        TouchPhase phase;
        int id;
        Vec2 point;
        KeyCode key;
        bool keyPressed;
    };
    // False (and logged) when the scene whose code runs now may not change scenes.
    bool acceptsChange(const char* what) const;
    void dispatchInput();
    void advanceTransition(double dt);
    void applySceneChange();
    void finishTransition();
    void setRunning(Scene* scene);

    RefPtr<GLView> view_;
    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    Change change_ = Change::None;
    std::deque<QueuedInput> input_;
    std::vector<Touch> touches_;
    struct FrameHook {
        FrameHookId id;
        std::function<void()> run;
        bool removed;
    };
    void runFrameStartHooks();
    std::vector<FrameHook> frameStartHooks_;
    FrameHookId nextFrameHookId_ = 1;

    ActionManager actions_;
    Scheduler scheduler_;
    EventDispatcher dispatcher_;
    KeyValueStore store_;

    uint64_t frame_ = 0;
    double animationInterval_ = kFrameSeconds;
    bool displayStats_ = false;
    bool skipsUnseen_ = true;
    bool hidesCovered_ = true;
    bool animating_ = true;
    bool ended_ = false;
};

} // namespace tf
