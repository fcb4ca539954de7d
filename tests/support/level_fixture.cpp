/*
 * Opens a seeded headless host for one level, puts a scene in it and drives that scene with
 * touches, one frame at a time. Time passes only when a helper runs frames, so tests wait on
 * conditions counted in frames, not on the clock. The hand hint links game and test: helpers read
 * where its fingertip points and touch there, or follow its whole movement. A press stays down
 * until the matching lift.
 */
#include "tests/support/level_fixture.h"

#include <algorithm>
#include <iterator>

#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/media/progress_timer.h"
#include "engine/media/skeleton_animation.h"
#include "engine/media/sprite.h"
#include "engine/nodes/scene.h"
#include "engine/query/scene_query.h"
#include "game/app/Globals.h"
#include "game/app/LevelTable.h"
#include "game/app/SavedSettings.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Thought_popup.h"
#include "tools/autoplay/hint_tracker.h"
#include "tools/autoplay/screen_reading.h"

using namespace tf;

namespace {

const char* const kAppreciations[] = {"Appriciation_Well_Done.mp3", "Appriciation_Superb.mp3",
                                      "Appriciation_perfect.mp3", "Appriciation_good_job.mp3",
                                      "Appriciation_fantastic.mp3"};

Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

} // namespace

Level_Test::Level_Test(int level) : level(level) { Open(1); }

void Level_Test::TearDown()
{
    if (host) {
        EXPECT_EQ(FileUtils::instance().missingAssetCount(), 0u);
    }
    Close();
}

void Level_Test::Open(uint64_t seed)
{
    // Lets a test open again with another seed: the earlier host goes first, and the level number
    // and stories are set afresh for the new one.
    Close();
    HeadlessHost::Options options;
    options.seed = seed;
    host = std::make_unique<HeadlessHost>(options);
    Write_First_Run_Defaults();
    Selected_Level = level;
    Restart_Stories();
}

void Level_Test::Run(Scene* scene)
{
    host->director()->runWithScene(scene);
    host->runFrames(1);
}

void Level_Test::Run_First_Scene()
{
    const Level_Row* row = Level_Of(level);
    // A fatal failure returns from this function only; the calling test goes on with its next
    // line.
    ASSERT_TRUE(row && row->create) << "level " << level << " has no first scene in the level table";
    Run(row->create());
}

void Level_Test::Push_Over_Base(Scene* (*factory)())
{
    Run(Scene::create());
    host->director()->pushScene(factory());
    host->runFrames(1);
}

Node* Level_Test::Root() const { return query::visibleScene(); }

Node* Level_Test::Picture(const std::string& picture) const { return query::firstByPicture(Root(), picture); }

ProgressTimer* Level_Test::Bar() const
{
    return static_cast<ProgressTimer*>(query::firstByClass(Root(), "ProgressTimer"));
}

Vec2 Level_Test::Centre(const Node* node)
{
    const Rect box = query::worldBox(node);
    return {box.getMidX(), box.getMidY()};
}

// The condition is tried before each frame, so one that already holds costs no game time. A limit
// of 1 second runs at most 61 frames, with a last try after them.
bool Level_Test::Wait_Until(const std::function<bool()>& condition, double maxSeconds)
{
    for (int frame = 0; frame <= static_cast<int>(maxSeconds * 60); ++frame) {
        if (condition()) return true;
        host->runFrames(1);
    }
    return condition();
}

// A hand at x 5000 or beyond counts as hidden even when it is opaque.
bool Level_Test::Hand_Showing(const Hand_Indication* hand)
{
    return hand && hand->hand()->getOpacity() > 0 && hand->hand()->getPositionX() < 5000;
}

// The pointer comes by reference because the hand may be created during the wait; a copy would
// stay null. A timeout is recorded as a failure but still returns a point, (0, 0) if there is no
// hand.
Vec2 Level_Test::Wait_Hint(Hand_Indication* const& hand, double maxSeconds)
{
    EXPECT_TRUE(Wait_Until([&] { return Hand_Showing(hand); }, maxSeconds)) << "no hand hint";
    return hand ? query::worldPoint(hand->hand(), {0.5f, 1}) : Vec2();
}

void Level_Test::Close_Story(Thought_popup* const& popup)
{
    ASSERT_TRUE(Wait_Until(
        [&] {
            // The dimmer must have finished its own actions before the tap, not merely be visible.
            return popup && Introduction && popup->dimmer()->getOpacity() > 0 && !query::runsAction(popup->dimmer());
        },
        15));
    const Rect hero = query::worldBox(popup->character());
    const Rect bubble = query::worldBox(popup->bubble());
    Vec2 point;
    // Takes the first point clear of both the character and the bubble; if none is, the last one
    // is tapped.
    for (Vec2 candidate : {Vec2(1000, 80), Vec2(1000, 560), Vec2(700, 40)}) {
        point = candidate;
        if (!hero.containsPoint(point) && !bubble.containsPoint(point)) break;
    }
    host->tap(point);
    ASSERT_TRUE(Wait_Until([] { return !Introduction; }, 5));
}

void Level_Test::Press(Vec2 point)
{
    host->touchDown(point);
    host->runFrames(1);
}

void Level_Test::Move_To(Vec2 point)
{
    host->touchMove(point);
    host->runFrames(1);
}

void Level_Test::Lift(Vec2 point)
{
    host->touchUp(point);
    host->runFrames(1);
}

// Needs at least one point, and spends the given frames on each segment. It leaves the finger down
// so that a test can look at the drag before calling Lift.
void Level_Test::Stroke(const std::vector<Vec2>& points, int frames)
{
    Press(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        for (int f = 1; f <= frames; ++f) Move_To(Lerp(points[i - 1], points[i], static_cast<float>(f) / frames));
}

void Level_Test::Rub_Over(Vec2 point, const std::function<bool()>& done, int maxFrames)
{
    // Shifts by one unit on every other frame, so the finger keeps moving while staying in place.
    // It neither presses nor lifts.
    for (int frame = 0; frame < maxFrames && !done(); ++frame) Move_To(point + Vec2(static_cast<float>(frame % 2), 0));
}

// Watches the hand until the tracker recognises a tap or a stroke, then repeats it, feeding the
// host one path point per frame. Whichever way it ends, the finger is lifted.
bool Level_Test::Copy_The_Hand(Hand_Indication* const& hand, const std::function<bool()>& done, double maxSeconds)
{
    constexpr int kCopies = 3;
    autoplay::Hint_Tracker tracker;
    std::vector<Vec2> path, stroke;
    std::size_t next = 0;
    bool down = false;
    Vec2 finger;
    int copies = 0;
    // Presses for the same stroke: every other one takes the thing next to the hand's start.
    int presses = 0;
    const auto lift = [&] {
        if (down) host->touchUp(finger);
        down = false;
        copies = 0;
    };
    for (long frame = 0; frame < maxSeconds * 60; ++frame) {
        if (done()) {
            lift();
            return true;
        }
        const bool seen = Hand_Showing(hand);
        tracker.Observe(seen, seen ? query::worldPoint(hand->hand(), {0.5f, 1}) : Vec2(),
                        seen ? query::worldPoint(hand->hand(), {0.5f, 0.5f}) : Vec2());
        if (next < path.size()) {
            finger = path[next++];
            host->touchMove(finger);
        } else if (tracker.shape()) {
            const autoplay::Hint_Shape shape = *tracker.shape();
            tracker.Reset();
            if (shape.isTap) {
                lift();
                host->tap(shape.start());
                continue;
            }
            // Both ends within 40 units of the last stroke's ends make it the same stroke;
            // otherwise the counts start again.
            const bool same = !stroke.empty() && (shape.start() - stroke.front()).length() < 40 &&
                              (shape.end() - stroke.back()).length() < 40;
            copies = same ? copies : 0;
            presses = same ? presses : 0;
            // After three copies without success the finger lifts, so the fourth begins with a new
            // press, this time on the object near the hand's start and not on the fingertip.
            if (copies >= kCopies) lift();
            stroke = shape.points;
            path.clear();
            if (down) {
                // Glides to the new start in ten steps, as a finger that is already down cannot
                // jump.
                for (int f = 1; f <= 10; ++f) path.push_back(Lerp(finger, stroke.front(), f / 10.0f));
            } else {
                // On the hand's fingertip, or on the thing the hand starts next to.
                finger = presses++ % 2 == 0 ? stroke.front()
                                            : autoplay::Snap_To_Object(query::visibleScene(), stroke.front());
                host->touchDown(finger);
                down = true;
                for (int f = 1; f <= 5; ++f) path.push_back(Lerp(finger, stroke.front(), f / 5.0f));
            }
            path.insert(path.end(), stroke.begin(), stroke.end());
            next = 0;
            ++copies;
        } else if (down && !stroke.empty() && !seen) {
            // The hand went away while the finger works: go on copying its last stroke, back and forth.
            if (++copies > kCopies * 4) {
                lift();
            } else {
                // Runs back from the stroke's end to its start and forward again, so each pass
                // finishes where the next begins.
                path.assign(stroke.rbegin(), stroke.rend());
                path.insert(path.end(), stroke.begin(), stroke.end());
                next = 0;
            }
        }
        host->runFrames(1);
    }
    lift();
    return done();
}

std::size_t Level_Test::Appreciations()
{
    std::size_t count = 0;
    for (const char* voice : kAppreciations) count += Effects(voice);
    return count;
}

bool Level_Test::Looping(const std::string& file)
{
    for (const AudioEvent& e : host->audio().loopingNow())
        if (e.file == file) return true;
    return false;
}

bool Level_Test::Popped(std::size_t stackBefore) const
{
    // The smaller stack alone is not enough: the transition must be over too.
    return host->director()->getSceneStackSize() < stackBefore && !host->director()->getRunningTransition();
}
