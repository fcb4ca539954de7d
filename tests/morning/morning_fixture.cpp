#include "tests/morning/morning_fixture.h"

#include <algorithm>

#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/query/scene_query.h"
#include "engine/media/progress_timer.h"
#include "engine/media/skeleton_animation.h"
#include "engine/media/sprite.h"
#include "engine/nodes/scene.h"
#include "game/app/Globals.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/furniture/Thought_popup.h"
#include "game/levels/morning/Bath_Points.h"
#include "game/levels/morning/Bath_View.h"
#include "game/levels/morning/Day_Activity.h"
#include "game/levels/morning/Wakeup_View.h"
#include "game/levels/morning/Washbasin_View.h"
#include "tools/autoplay/hint_tracker.h"
#include "tools/autoplay/screen_reading.h"

using namespace tf;

namespace {

const char* const kAppreciations[] = {"Appriciation_Well_Done.mp3", "Appriciation_Superb.mp3",
                                      "Appriciation_perfect.mp3", "Appriciation_good_job.mp3",
                                      "Appriciation_fantastic.mp3"};

Vec2 Lerp(Vec2 a, Vec2 b, float t)
{
    return a + (b - a) * t;
}

bool Settled(const char* sceneClass)
{
    return query::visibleSceneClass() == sceneClass && !Director::getInstance()->getRunningTransition();
}

} // namespace

Morning_Test::Morning_Test()
{
    Selected_Level = 1;
    std::fill(std::begin(Text_Sequence), std::end(Text_Sequence), 0);
}

void Morning_Test::TearDown()
{
    EXPECT_EQ(FileUtils::instance().missingAssetCount(), 0u);
}

void Morning_Test::Run(Scene* scene)
{
    host.director()->runWithScene(scene);
    host.runFrames(1);
}

void Morning_Test::Push_Over_Base(Scene* (*factory)())
{
    host.director()->runWithScene(Scene::create());
    host.runFrames(1);
    host.director()->pushScene(factory());
    host.runFrames(1);
}

Node* Morning_Test::Root() const
{
    return query::visibleScene();
}

Node* Morning_Test::Picture(const std::string& picture) const
{
    return query::firstByPicture(Root(), picture);
}

ProgressTimer* Morning_Test::Bar() const
{
    return static_cast<ProgressTimer*>(query::firstByClass(Root(), "ProgressTimer"));
}

Vec2 Morning_Test::Centre(const Node* node)
{
    const Rect box = query::worldBox(node);
    return {box.getMidX(), box.getMidY()};
}

bool Morning_Test::Wait_Until(const std::function<bool()>& condition, double maxSeconds)
{
    for (int frame = 0; frame <= static_cast<int>(maxSeconds * 60); ++frame) {
        if (condition()) return true;
        host.runFrames(1);
    }
    return condition();
}

bool Morning_Test::Hand_Showing(const Hand_Indication* hand)
{
    return hand && hand->hand()->getOpacity() > 0 && hand->hand()->getPositionX() < 5000;
}

Vec2 Morning_Test::Wait_Hint(Hand_Indication* const& hand, double maxSeconds)
{
    EXPECT_TRUE(Wait_Until([&] { return Hand_Showing(hand); }, maxSeconds)) << "no hand hint";
    return hand ? query::worldPoint(hand->hand(), {0.5f, 1}) : Vec2();
}

void Morning_Test::Close_Story(Thought_popup* const& popup)
{
    ASSERT_TRUE(Wait_Until(
        [&] {
            return popup && Introduction && popup->dimmer()->getOpacity() > 0 && !query::runsAction(popup->dimmer());
        },
        15));
    const Rect hero = query::worldBox(popup->character());
    const Rect bubble = query::worldBox(popup->bubble());
    Vec2 point;
    for (Vec2 candidate : {Vec2(1000, 80), Vec2(1000, 560), Vec2(700, 40)}) {
        point = candidate;
        if (!hero.containsPoint(point) && !bubble.containsPoint(point)) break;
    }
    host.tap(point);
    ASSERT_TRUE(Wait_Until([] { return !Introduction; }, 5));
}

bool Morning_Test::Copy_The_Hand(Hand_Indication* const& hand, const std::function<bool()>& done, double maxSeconds)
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
        if (down) host.touchUp(finger);
        down = false;
        copies = 0;
    };
    for (long frame = 0; frame < maxSeconds * 60; ++frame) {
        if (done()) {
            lift();
            return true;
        }
        const bool seen = Hand_Showing(hand);
        tracker.observe(seen, seen ? query::worldPoint(hand->hand(), {0.5f, 1}) : Vec2(),
                        seen ? query::worldPoint(hand->hand(), {0.5f, 0.5f}) : Vec2());
        if (next < path.size()) {
            finger = path[next++];
            host.touchMove(finger);
        } else if (tracker.shape()) {
            const autoplay::Hint_Shape shape = *tracker.shape();
            tracker.reset();
            if (shape.isTap) {
                lift();
                host.tap(shape.start());
                continue;
            }
            const bool same = !stroke.empty() && (shape.start() - stroke.front()).length() < 40 &&
                              (shape.end() - stroke.back()).length() < 40;
            copies = same ? copies : 0;
            presses = same ? presses : 0;
            if (copies >= kCopies) lift();
            stroke = shape.points;
            path.clear();
            if (down) {
                for (int f = 1; f <= 10; ++f) path.push_back(Lerp(finger, stroke.front(), f / 10.0f));
            } else {
                // On the hand's fingertip, or on the thing the hand starts next to.
                finger = presses++ % 2 == 0 ? stroke.front()
                                            : autoplay::Snap_To_Object(query::visibleScene(), stroke.front());
                host.touchDown(finger);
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
                path.assign(stroke.rbegin(), stroke.rend());
                path.insert(path.end(), stroke.begin(), stroke.end());
                next = 0;
            }
        }
        host.runFrames(1);
    }
    lift();
    return done();
}

void Morning_Test::Stroke(const std::vector<Vec2>& points, int frames)
{
    host.touchDown(points.front());
    host.runFrames(1);
    for (std::size_t i = 1; i < points.size(); ++i)
        for (int f = 1; f <= frames; ++f) {
            host.touchMove(Lerp(points[i - 1], points[i], static_cast<float>(f) / frames));
            host.runFrames(1);
        }
}

void Morning_Test::Lift(Vec2 point)
{
    host.touchUp(point);
    host.runFrames(1);
}

std::size_t Morning_Test::Appreciations()
{
    std::size_t count = 0;
    for (const char* voice : kAppreciations) count += Effects(voice);
    return count;
}

bool Morning_Test::Looping(const std::string& file)
{
    for (const AudioEvent& e : host.audio().loopingNow())
        if (e.file == file) return true;
    return false;
}

bool Morning_Test::Popped(std::size_t stackBefore) const
{
    return host.director()->getSceneStackSize() < stackBefore && !host.director()->getRunningTransition();
}

void Morning_Test::Play_Wakeup()
{
    Close_Story(WV_THINK);
    for (int tap = 0; tap < 5; ++tap) host.tap(Wait_Hint(WV_Hand));
    ASSERT_TRUE(Wait_Until([] { return Settled("Day_Activity"); }, 30));
}

void Morning_Test::Play_Hub_To_Washbasin()
{
    Close_Story(DA_THINK);
    host.tap(Wait_Hint(DA_Hand));
    ASSERT_TRUE(Wait_Until([] { return Settled("Washbasin_View"); }, 5));
}

void Morning_Test::Play_Washbasin()
{
    const std::size_t stack = host.director()->getSceneStackSize();
    host.tap(Wait_Hint(Wash_Hand));
    host.tap(Wait_Hint(Wash_Hand));

    // The brush: its head (the left end of the picture in the hand) over each yellow row until it is white.
    Wait_Hint(Wash_Hand);
    Node* brush = Picture("WB_BrushUse.png");
    const Vec2 grip = Centre(brush);
    host.touchDown(grip);
    host.runFrames(1);
    Node* inHand = nullptr;
    for (Node* n : query::byPicture(Root(), "WB_BrushUse.png"))
        if (n != brush) inHand = n;
    ASSERT_NE(inHand, nullptr);
    const Rect box = query::worldBox(inHand);
    const Vec2 headFromFinger = Vec2(box.getMinX() + 15, box.getMinY() + 25) - grip;
    for (const char* row : {"WB_Yellow_Teeth_1.png", "WB_Yellow_Teeth_2.png"}) {
        Node* teeth = Picture(row);
        const Vec2 centre = Centre(teeth);
        for (int frame = 0; frame < 2000 && teeth->getOpacity() > 0; ++frame) {
            host.touchMove(centre + Vec2(static_cast<float>(frame % 40 - 20) * 5, 0) - headFromFinger);
            host.runFrames(1);
        }
        ASSERT_EQ(teeth->getOpacity(), 0) << row;
    }
    Lift(grip);

    // The empty glass under the tap, the tap, the full glass to the mouth.
    Wait_Hint(Wash_Hand);
    const Vec2 glass = Centre(Picture("WB_Empty_Glass.png"));
    Stroke({glass, Vec2(728, 77)});
    Lift(Vec2(728, 77));
    host.tap(Wait_Hint(Wash_Hand));
    // The hint for the full glass shows a second before the running tap lets touches in.
    Wait_Hint(Wash_Hand);
    Node* tap = Picture("WB_Tap_Off.png");
    Wait_Until([&] { return !query::runsAction(tap); }, 2);
    const Vec2 full = Centre(Picture("WB_Fill_Glass_5.png"));
    Stroke({full, Vec2(545, 355)});
    Lift(Vec2(545, 355));
    ASSERT_TRUE(Wait_Until([&] { return Popped(stack); }, 20));
}

void Morning_Test::Play_Hub_To_Bath()
{
    host.tap(Wait_Hint(DA_Hand));
    ASSERT_TRUE(Wait_Until([] { return Settled("Bath_View"); }, 5));
}

void Morning_Test::Bath_Pour()
{
    Wait_Hint(BTV_Hand);
    const Vec2 bottle = Centre(Picture("BTV_Shmpoo_Thumb.png"));
    Stroke({bottle, Vec2(525, 519)});
    Lift(Vec2(525, 519));
}

void Morning_Test::Wait_Rub_Ready()
{
    Wait_Hint(BTV_Hand);
    Wait_Until([&] { return !query::runsAction(Bar()->getParent()); }, 2);
}

void Morning_Test::Bath_Rub_All()
{
    Wait_Rub_Ready();
    const std::vector<Node*> bubbles = query::byPicture(Root(), "BTV_Shmpoo_Bubbls.png");
    host.touchDown(Vec2(520, 545));
    host.runFrames(1);
    for (int i = 0; i < 40; ++i) {
        for (int frame = 0; frame < 20 && bubbles[i]->getTag() == -1; ++frame) {
            host.touchMove(bath_points::kShampoo[i] - Vec2(25, 25) + Vec2(static_cast<float>(frame % 2), 0));
            host.runFrames(1);
        }
    }
    Lift(Vec2(520, 545));
}

void Morning_Test::Bath_Rinse(const char* bubblePicture, const Vec2* points, int count)
{
    Wait_Hint(BTV_Hand);
    const std::vector<Node*> bubbles = query::byPicture(Root(), bubblePicture);
    const Vec2 shower = Centre(Picture("BTV_Shower_Thumb.png"));
    host.touchDown(shower);
    host.runFrames(1);
    for (int i = 0; i < count; ++i) {
        for (int frame = 0; frame < 20 && bubbles[i]->getTag() == 1; ++frame) {
            host.touchMove(points[i] + Vec2(110, -50) + Vec2(static_cast<float>(frame % 2), 0));
            host.runFrames(1);
        }
    }
    Lift(shower);
}

void Morning_Test::Spray_Over(const Vec2* points, int count)
{
    Wait_Hint(BTV_Hand);
    const Vec2 shower = Centre(Picture("BTV_Shower_Thumb.png"));
    host.touchDown(shower);
    host.runFrames(1);
    for (int i = 0; i < count; ++i) {
        host.touchMove(points[i] + Vec2(110, -50));
        host.runFrames(4);
    }
    Lift(shower);
}

void Morning_Test::Bath_Soap_All()
{
    Wait_Hint(BTV_Hand);
    const std::vector<Node*> bubbles = query::byPicture(Root(), "BTV_Soap_Bubbls.png");
    const Vec2 soap = Centre(Picture("BTV_Soap_Thumb.png"));
    host.touchDown(soap);
    host.runFrames(1);
    for (int i = 0; i < 36; ++i) {
        for (int frame = 0; frame < 20 && bubbles[i]->getTag() == -1; ++frame) {
            host.touchMove(bath_points::kSoap[i] - Vec2(0, 42) + Vec2(static_cast<float>(frame % 2), 0));
            host.runFrames(1);
        }
    }
    Lift(soap);
}

void Morning_Test::Play_Bath()
{
    const std::size_t stack = host.director()->getSceneStackSize();
    Bath_Pour();
    Bath_Rub_All();
    Bath_Rinse("BTV_Shmpoo_Bubbls.png", bath_points::kShampoo, 40);
    Bath_Soap_All();
    Bath_Rinse("BTV_Soap_Bubbls.png", bath_points::kSoap, 36);
    ASSERT_TRUE(Wait_Until([&] { return Popped(stack); }, 10));
}

void Morning_Test::Play_Towel()
{
    Wait_Hint(DA_Hand);
    // The towel hint shows 2 s after the bath; the hub takes touches again after 5 s.
    Node* hub = query::firstByClass(Root(), "Day_Activity");
    Wait_Until([&] { return !query::runsAction(hub); }, 4);
    const Vec2 towel = Centre(Picture("DA_Towel_Thumb.png"));
    host.touchDown(towel);
    host.runFrames(1);
    for (Node* drop : query::byPicture(Root(), "BTHV_Drop.png")) {
        for (int frame = 0; frame < 20 && drop->getTag() == -1; ++frame) {
            host.touchMove(Centre(drop) + Vec2(static_cast<float>(frame % 2), 0));
            host.runFrames(1);
        }
    }
    Lift(towel);
}
