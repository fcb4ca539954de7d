// Timers, updates and frame-start hooks: when they fire, replacing keys, self-scheduling, pausing, removing.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/nodes/scene.h"
#include "platform/headless/headless_host.h"

using namespace tf;

namespace {

// Counts callbacks against the headless host's frames, at 60 frames to the second, to pin down the
// exact frame in which timers, updates and frame-start hooks run. Each test builds a fresh
// Fixture, which puts one scene on the director, then registers callbacks that write to local
// counters or logs and advances the host by a fixed number of frames. The callbacks capture those
// locals by reference, so frames may run only while the locals are alive.
struct Fixture {
    HeadlessHost host;
    Scene* scene = Scene::create();
    Fixture() { host.director()->runWithScene(scene); }
};

TEST(Timers, DelaysCountInWholeFramesFromTheNextFrame)
{
    Fixture f;
    std::vector<uint64_t> fired;
    auto record = [&](float) { fired.push_back(f.host.frame()); };
    uint64_t start = f.host.frame();
    f.scene->scheduleOnce(record, 0.0f, "zero");
    f.scene->scheduleOnce(record, 0.1f, "tenth");
    f.scene->scheduleOnce(record, 1.0f, "second");
    f.host.runFrames(70);
    // A delay of 0 still waits for the next frame; 0.1 s is 6 frames and 1 s is 60.
    EXPECT_EQ(fired, (std::vector<uint64_t>{start + 1, start + 6, start + 60}));
}

TEST(Timers, ScheduleAPendingKeyReplacesIt)
{
    Fixture f;
    int a = 0, b = 0;
    f.scene->scheduleOnce([&](float) { ++a; }, 0.5f, "k");
    f.host.runFrames(10);
    f.scene->scheduleOnce([&](float) { ++b; }, 0.5f, "k");
    // Frame 35 is past the first timer's frame 30 but short of the replacement's 10 + 30 = 40, so
    // neither may have fired.
    f.host.runFrames(25);
    EXPECT_EQ(a + b, 0) << "the replacement starts counting again";
    f.host.runFrames(10);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(Timers, ACallbackMayScheduleItselfAgain)
{
    Fixture f;
    int calls = 0;
    // Held in a named std::function so that the callback can pass itself on. It fires at frames 6,
    // 12 and 18, then stops.
    std::function<void(float)> again = [&](float) {
        if (++calls < 3) f.scene->scheduleOnce(again, 0.1f, "self");
    };
    f.scene->scheduleOnce(again, 0.1f, "self");
    f.host.runFrames(30);
    EXPECT_EQ(calls, 3);
}

TEST(Timers, RepeatingTimersFireEveryIntervalAndUnscheduleIsHarmless)
{
    Fixture f;
    int calls = 0;
    f.scene->schedule([&](float) { ++calls; }, 0.25f, "tick");
    // 0.25 s is 15 frames, so it fires at 15, 30, 45 and 60.
    f.host.runFrames(60);
    EXPECT_EQ(calls, 4);
    f.scene->unschedule("tick");
    f.scene->unschedule("never-scheduled");
    f.host.runFrames(60);
    EXPECT_EQ(calls, 4);
}

TEST(Timers, UpdatesAndTimersWaitWhileTheSceneIsCovered)
{
    Fixture f;
    int updates = 0, fired = 0;
    struct Counter : Node {
        int* n = nullptr;
        void update(float) override { ++*n; }
    };
    auto* counter = makeAutoreleased<Counter>();
    counter->n = &updates;
    f.scene->addChild(counter);
    counter->scheduleUpdate();
    f.scene->scheduleOnce([&](float) { ++fired; }, 1.0f, "later");
    f.host.runFrames(30);
    f.host.director()->pushScene(Scene::create());
    // The push takes effect during this frame, so the count is read only after it.
    f.host.runFrames(1);
    int before = updates;
    f.host.runFrames(120);
    EXPECT_EQ(updates, before);
    EXPECT_EQ(fired, 0);
    f.host.director()->popScene();
    // 31 frames counted before the cover; the pop frame itself still runs covered.
    f.host.runFrames(29);
    EXPECT_EQ(fired, 0);
    // 31 frames before the cover and 28 since the pop frame make 59; this one is the 60th.
    f.host.runFrames(1);
    EXPECT_EQ(fired, 1);
}

TEST(FrameStartHooks, RunEveryFrameUntilRemovedAndMayChangeTheListWhileRunning)
{
    Fixture f;
    Director* d = f.host.director();
    std::vector<std::string> log;
    const Director::FrameHookId counting = d->addFrameStartHook([&] { log.push_back("count"); });
    // Captured by reference because the id is known only after the hook has been added.
    Director::FrameHookId once = 0;
    once = d->addFrameStartHook([&] {
        log.push_back("once");
        d->removeFrameStartHook(once);
    });
    bool added = false;
    d->addFrameStartHook([&] {
        if (added) return;
        added = true;
        d->addFrameStartHook([&] { log.push_back("late"); });
    });
    f.host.runFrames(1);
    // The hook added during this frame is not run until the next one.
    EXPECT_EQ(log, (std::vector<std::string>{"count", "once"}));
    log.clear();
    f.host.runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"count", "late"}));
    log.clear();
    d->removeFrameStartHook(counting);
    // Removing a hook twice, or an id that was not handed out, must leave the other hooks running.
    d->removeFrameStartHook(counting);
    d->removeFrameStartHook(9999);
    f.host.runFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "late"}));
}

} // namespace
