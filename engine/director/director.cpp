/*
 * Steps the game frame by frame and keeps the scene stack. Once a scene is running, a request to
 * change scenes only fills next_ and change_, and applySceneChange() carries it out late in
 * mainLoop(), after input, actions and timers are done with the current scene. running_ matches
 * the top of stack_; during a transition both hold the transition itself, until finishTransition()
 * puts the incoming scene in its place.
 */
#include "engine/director/director.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/director/transition.h"
#include "engine/media/texture.h"
#include "engine/nodes/acting_scene.h"
#include "engine/nodes/scene.h"
#include "engine/render/draw_list.h"

namespace tf {

namespace {
Director*& instanceSlot()
{
    static Director* instance = nullptr;
    return instance;
}
} // namespace

Director* Director::getInstance()
{
    Director*& d = instanceSlot();
    if (!d) d = new Director();
    return d;
}

Director* Director::peekInstance() { return instanceSlot(); }

void Director::destroyInstance()
{
    Director* d = instanceSlot();
    if (!d) return;
    // The stack holds the transition in place of its incoming scene, so the loop below does not
    // reach that scene and it must exit here.
    if (TransitionScene* t = d->getRunningTransition()) {
        if (t->getInScene()) t->getInScene()->onExit();
    }
    for (auto it = d->stack_.rbegin(); it != d->stack_.rend(); ++it) {
        if ((*it)->isRunning()) (*it)->onExit();
        (*it)->cleanup();
    }
    if (TransitionScene* t = d->getRunningTransition()) {
        if (t->getOutScene()) {
            // After a push the outgoing scene is also on the stack and has exited in the loop
            // above; the check prevents a second onExit().
            if (t->getOutScene()->isRunning()) t->getOutScene()->onExit();
            t->getOutScene()->cleanup();
        }
        t->releaseScenes();
    }
    d->stack_.clear();
    d->running_.reset();
    d->next_.reset();
    d->view_.reset();
    // Drains while the director can still be found, so destructors can reach it through
    // peekInstance() and anything they store is part of the flush that follows.
    AutoreleasePool::instance().drain();
    d->store_.flushIfDirty();
    // Cleared before the delete, so code run by the destructor gets null from peekInstance() and
    // not a half-destroyed director.
    instanceSlot() = nullptr;
    delete d;
    AutoreleasePool::instance().drain();
}

// Defined here because destroying the RefPtr<Scene> members needs the full Scene type, which the
// header only declares.
Director::~Director() = default;

void Director::setOpenGLView(GLView* view) { view_ = RefPtr<GLView>(view); }

Size Director::getWinSize() const
{
    if (view_ && view_->hasDesignResolution()) return view_->getDesignResolutionSize();
    if (view_) return view_->getFrameSize();
    return {1136, 640};
}

Vec2 Director::convertToGL(Vec2 viewPoint) const
{
    // Without a view only y is flipped: at a height of 640, y = 100 becomes 540.
    return view_ ? view_->viewToDesign(viewPoint) : Vec2(viewPoint.x, getWinSize().height - viewPoint.y);
}

Vec2 Director::convertToUI(Vec2 designPoint) const
{
    return view_ ? view_->designToView(designPoint) : Vec2(designPoint.x, getWinSize().height - designPoint.y);
}

TransitionScene* Director::getRunningTransition() const
{
    return running_ && running_->isTransition() ? static_cast<TransitionScene*>(running_.get()) : nullptr;
}

Scene* Director::getVisibleScene() const
{
    if (TransitionScene* t = getRunningTransition()) return t->getInScene();
    return running_.get();
}

namespace {
// The scene a transition brings in, or the scene itself.
Scene* arriving(Scene* scene)
{
    if (scene && scene->isTransition()) return static_cast<TransitionScene*>(scene)->getInScene();
    return scene;
}
} // namespace

Scene* Director::getSceneGoingTo() const
{
    switch (change_) {
    case Change::None: return getVisibleScene();
    // A pop leads to the scene under the top, so with fewer than two scenes there is no target.
    case Change::Pop: return stack_.size() >= 2 ? arriving(stack_[stack_.size() - 2].get()) : nullptr;
    default: return arriving(next_.get());
    }
}

bool Director::acceptsChange(const char* what) const
{
    // Once A has asked to be replaced by B, getSceneGoingTo() gives B, so a second request from
    // A's code no longer matches and is refused.
    Scene* asking = ActingScene::current();
    if (!asking || asking == getSceneGoingTo()) return true;
    logInfo("%s refused: asked by %s, which the player is leaving", what, asking->contentClassName());
    return false;
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    // The first scene starts at once, without waiting for the frame's change step. It goes on the
    // stack before setRunning(), so its onEnter() code sees a stack that matches running_.
    stack_.emplace_back(scene);
    setRunning(scene);
}

void Director::setRunning(Scene* scene)
{
    running_ = RefPtr<Scene>(scene);
    // Only the incoming scene is entered here; the outgoing one is still running. The dispatcher
    // is told first, before any code of the incoming scene's onEnter() runs.
    if (TransitionScene* t = getRunningTransition()) {
        dispatcher_.transitionStarted();
        if (t->getInScene()) t->getInScene()->onEnter();
    } else {
        scene->onEnter();
    }
}

void Director::replaceScene(Scene* scene)
{
    if (!scene || !acceptsChange("replaceScene")) return;
    // runWithScene() calls back here only when running_ is set, so the two cannot call each other
    // endlessly.
    if (!running_ && stack_.empty()) {
        runWithScene(scene);
        return;
    }
    next_ = RefPtr<Scene>(scene);
    change_ = Change::Replace;
}

void Director::replaceSceneClearingStack(Scene* scene)
{
    if (!scene || !acceptsChange("replaceSceneClearingStack")) return;
    replaceScene(scene);
    // With an empty stack replaceScene() starts the scene directly and records no change, and then
    // there is nothing to clear.
    if (change_ == Change::Replace) change_ = Change::ReplaceClearing;
}

void Director::pushScene(Scene* scene)
{
    if (!scene || !acceptsChange("pushScene")) return;
    next_ = RefPtr<Scene>(scene);
    change_ = Change::Push;
}

void Director::popScene()
{
    if (!acceptsChange("popScene")) return;
    // The latest accepted request wins, so a scene waiting from an earlier one is let go.
    next_.reset();
    change_ = Change::Pop;
}

void Director::end()
{
    if (!acceptsChange("end")) return;
    // The frame in progress still finishes; later calls of mainLoop() return at once.
    ended_ = true;
    store_.flushIfDirty();
}

void Director::stopAnimation() { animating_ = false; }
void Director::startAnimation() { animating_ = true; }

void Director::enterBackground() { store_.flushIfDirty(); }
void Director::enterForeground() {}

Director::FrameHookId Director::addFrameStartHook(std::function<void()> hook)
{
    const FrameHookId id = nextFrameHookId_++;
    frameStartHooks_.push_back(FrameHook{id, std::move(hook), false});
    return id;
}

void Director::removeFrameStartHook(FrameHookId id)
{
    for (FrameHook& hook : frameStartHooks_) {
        // Only marked here, because a hook may call this while runFrameStartHooks() walks the
        // vector by index. The entries are erased after that walk.
        if (hook.id == id) hook.removed = true;
    }
}

void Director::runFrameStartHooks()
{
    // By index and by copy: a hook may add hooks (the vector may grow) or remove itself while it runs.
    const std::size_t count = frameStartHooks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (frameStartHooks_[i].removed) continue;
        std::function<void()> run = frameStartHooks_[i].run;
        run();
    }
    std::erase_if(frameStartHooks_, [](const FrameHook& hook) { return hook.removed; });
}

void Director::queueTouch(TouchPhase phase, int id, Vec2 viewPoint)
{
    input_.push_back(QueuedInput{false, phase, id, viewPoint, KeyCode::Unknown, false});
}

void Director::queueKeyReleased(KeyCode key) { input_.push_back(QueuedInput{true, TouchPhase::Began, 0, {}, key, false}); }
void Director::queueKeyPressed(KeyCode key) { input_.push_back(QueuedInput{true, TouchPhase::Began, 0, {}, key, true}); }

void Director::dispatchInput()
{
    // Runs until the queue is empty, so input that a handler queues is dispatched in this same
    // frame.
    while (!input_.empty()) {
        QueuedInput in = input_.front();
        input_.pop_front();
        Scene* scene = running_.get();
        if (in.isKey) {
            if (in.keyPressed) dispatcher_.dispatchKeyPressed(scene, in.key);
            else dispatcher_.dispatchKeyReleased(scene, in.key);
            continue;
        }
        Vec2 design = convertToGL(in.point);
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == in.id; });
        if (in.phase == TouchPhase::Began) {
            // A second start with an id that is still down replaces the old touch, which keeps at
            // most one entry per id.
            if (it != touches_.end()) touches_.erase(it);
            touches_.push_back(Touch{in.id, design, design, design, in.point});
            dispatcher_.dispatchTouchBegan(scene, touches_.back());
            continue;
        }
        if (it == touches_.end()) continue;  // moved or ended without a start
        it->previousLocation = it->location;
        it->location = design;
        it->locationInView = in.point;
        // Copied because the erase invalidates the iterator. An ended or cancelled touch has thus
        // left touches_ before its handlers run.
        Touch touch = *it;
        if (in.phase != TouchPhase::Moved) touches_.erase(it);
        switch (in.phase) {
        case TouchPhase::Moved: dispatcher_.dispatchTouchMoved(scene, touch); break;
        case TouchPhase::Ended: dispatcher_.dispatchTouchEnded(scene, touch); break;
        case TouchPhase::Cancelled: dispatcher_.dispatchTouchCancelled(scene, touch); break;
        case TouchPhase::Began: break;
        }
    }
}

void Director::finishTransition()
{
    TransitionScene* t = getRunningTransition();
    if (!t) return;
    // These references keep the transition and the incoming scene alive while releaseScenes() and
    // the assignments below drop others.
    RefPtr<TransitionScene> keep(t);
    RefPtr<Scene> in(t->getInScene());
    if (Scene* out = t->getOutScene()) {
        if (out->isRunning()) out->onExit();
        // A scene covered by a push stays on the stack and is entered again by a pop, so only a
        // replaced one is cleaned up.
        if (!t->isPush()) out->cleanup();
    }
    t->releaseScenes();
    // The incoming scene takes the transition's slot: a push turns [A, T] into [A, B], a replace
    // turns [T] into [B].
    stack_.back() = in;
    running_ = in;
    dispatcher_.transitionEnded();
}

void Director::advanceTransition(double dt)
{
    TransitionScene* t = getRunningTransition();
    if (t && t->advance(dt)) finishTransition();
}

void Director::applySceneChange()
{
    if (change_ == Change::None) return;
    // The request is taken and cleared before any scene code runs, so a change asked for in
    // onExit() or onEnter() is kept for the next frame.
    Change change = change_;
    RefPtr<Scene> next = next_;
    change_ = Change::None;
    next_.reset();
    // A change that arrives while a transition runs completes that transition first.
    if (getRunningTransition()) finishTransition();

    if (change == Change::Pop) {
        // Popping the last scene ends the game and leaves that scene on the stack.
        if (stack_.size() <= 1) {
            end();
            return;
        }
        RefPtr<Scene> top = stack_.back();
        top->onExit();
        top->cleanup();
        stack_.pop_back();
        running_ = stack_.back();
        running_->onEnter();
        return;
    }
    if (!next) return;
    if (change == Change::ReplaceClearing) {
        // Covered scenes had their onExit() when they were covered, so they need only cleanup().
        // [A, B, C] shrinks to [C], and C is then replaced in the ordinary way.
        while (stack_.size() > 1) {
            RefPtr<Scene> covered = stack_.front();
            stack_.erase(stack_.begin());
            covered->cleanup();
        }
        change = Change::Replace;
    }
    // Holds the outgoing scene while its slot in stack_ is overwritten.
    RefPtr<Scene> old = running_;
    if (auto* t = next->isTransition() ? static_cast<TransitionScene*>(next.get()) : nullptr) {
        // The outgoing scene is not exited here; finishTransition() does that once the transition
        // is over.
        t->begin(old.get(), change == Change::Push);
        if (change == Change::Push) stack_.push_back(next);
        else stack_.back() = next;
        setRunning(next.get());
        return;
    }
    if (old) {
        old->onExit();
        // A pushed-over scene exits without cleanup(), so that it can go on when it is uncovered.
        if (change == Change::Replace) old->cleanup();
    }
    if (change == Change::Push || stack_.empty()) stack_.push_back(next);
    else stack_.back() = next;
    setRunning(next.get());
}

void Director::mainLoop()
{
    // The frame count stands still while stopped, and so does getTotalTime().
    if (ended_ || !animating_) return;
    ++frame_;
    actions_.setFrame(frame_);
    scheduler_.setFrame(frame_);
    dispatcher_.setFrame(frame_);
    runFrameStartHooks();
    // Used only for the comparison at the end and not dereferenced, since the scene may be
    // destroyed by then.
    const Scene* shown = running_.get();
    dispatchInput();
    actions_.update(kFrameSeconds);
    scheduler_.runUpdates(kFrameSeconds);
    scheduler_.runTimers(kFrameSeconds);
    dispatcher_.advanceTimedLock(kFrameSeconds);
    advanceTransition(kFrameSeconds);
    applySceneChange();
    // Must come before the picture release, so that nodes freed here no longer hold their
    // pictures.
    AutoreleasePool::instance().drain();
    // A scene change (a transition's start or end, a push, a pop) may leave pictures no node uses.
    if (running_.get() != shown) TextureCache::instance().releaseUnused();
}

void Director::buildDrawList(DrawList& list)
{
    list.clear();
    const Size win = getWinSize();
    const Rect screen(0, 0, win.width, win.height);
    if (skipsUnseen_) list.setVisibleArea(screen);
    if (running_) running_->visit(list, Mat4::identity());
    // Runs after the visit, because what hides a quad is drawn later than the quad.
    if (hidesCovered_) list.hideCovered(screen);
}

} // namespace tf
