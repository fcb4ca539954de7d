/*
 * Builds one small scene on the level kit and drives it with touches for the kit's tests. The
 * Kit_Test constructor sets the static options first and then runs the scene, whose init reads
 * them while it builds the furniture, the spots, the ring and the tool cycle. Each touch is given
 * to either the ring or the cycle when it begins and stays there until it ends. The tests press
 * the icon, pass over spots and lift, then read the scene's public members.
 */
#include "tests/kit/kit_fixture.h"

#include "engine/director/director.h"
#include "engine/media/progress_timer.h"
#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/app/Globals.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/furniture/Thought_popup.h"

using namespace tf;

Setting_Panel* Kit_Scene::STN = nullptr;
Hand_Indication* Kit_Scene::Hand = nullptr;
Thought_popup* Kit_Scene::THINK = nullptr;
float Kit_Scene::cooldown = 10;
bool Kit_Scene::withStory = false;

namespace {

constexpr Vec2 kIcon{100, 100};
constexpr Vec2 kRing{850, 450};

// The spots form two rows of four, one row for each step. Spot 2 is at (420, 400), and spot 5 is
// second in the lower row at (360, 200).
Vec2 Spot_Point(int i)
{
    return {300.0f + 60.0f * static_cast<float>(i % Kit_Scene::kSpots), i < Kit_Scene::kSpots ? 400.0f : 200.0f};
}

} // namespace

bool Kit_Scene::init()
{
    if (!Scene_Frame::init()) return false;
    // A null first argument leaves the story popup out. The others are passed as addresses of the
    // static pointers, to be filled in here.
    Create_Hud_Trio(withStory ? &THINK : nullptr, &Hand, &STN);
    background = Sprite::create("BTV_BG.png");
    background->setPosition(568, 320);
    addChild(background, 0);
    for (int i = 0; i < 2 * kSpots; ++i) {
        auto* spot = Sprite::create("BTV_Soap_Bubbls.png");
        spot->setScale(0.4f);
        spot->setPosition(Spot_Point(i));
        addChild(spot, 0);
        spots.push_back(spot);
    }
    icon = Sprite::create("BTV_Soap_Thumb.png");
    icon->setScale(Item_Scale);
    icon->setPosition(kIcon);
    addChild(icon, 0);
    progress = Create_Progress_Panel({1000, 320});
    inUse = Create_In_Use_Sprite();
    Build_Ring();

    Tool_Cycle_Parts parts = Frame_Parts(this, &Hand, &STN, inUse, background, progress);
    parts.voiceCooldown = cooldown;
    parts.viewDone = [this] { ++viewDone; };
    std::vector<Step_Entry> entries = {{nullptr, 0}, {nullptr, 0}, {nullptr, -1, 0.5f}};
    cycle.Set_Up(std::move(parts), {Spot_Step(0), Spot_Step(kSpots)}, std::move(entries));
    Register_Touch();
    Apply_Screen_Fit(STN);
    // The first entry starts only when the cycle is set up, touch is registered and the screen fit
    // is applied.
    cycle.Tool_Entry_Exit();
    return true;
}

// The two steps differ only in their first spot, 0 or 4. The callbacks capture the scene itself,
// which is sound because the cycle that holds them is a member of that scene.
Tool_Step Kit_Scene::Spot_Step(int first)
{
    Tool_Step step;
    step.tool = {icon, "BTV_Use_Soap.png"};
    step.picks = [this](Vec2 point) { return icon->getBoundingBox().containsPoint(point) && icon->isVisible(); };
    step.move = [this, first](Vec2 point) {
        for (int i = first; i < first + kSpots; ++i) {
            Sprite* spot = spots[static_cast<std::size_t>(i)];
            // A tag of -1 marks a spot not yet rubbed. Setting it to 1 makes each spot earn once,
            // and the return ends the search, so one move earns one spot at most.
            if (spot->getTag() != -1 || !spot->getBoundingBox().containsPoint(point)) continue;
            spot->setTag(1);
            return Tool_Move::Earned;
        }
        return Tool_Move::Nothing;
    };
    step.rubSound = "soap_rubbing.mp3";
    step.rubEvery = 0.42f;
    // Four spots at 25 each fill the bar to 100.
    step.percent = 100.0f / kSpots;
    step.rewarded = true;
    step.rewardPoint = {400, 300};
    step.handOver = 0.52f;
    step.hint = [this] { Hand->TapEffect(icon->getPosition(), 0, 0.5f, -1, 180); };
    step.hintAfterPutBack = 1;
    return step;
}

void Kit_Scene::Build_Ring()
{
    auto* area = Sprite::create("CPV_Round_Indiction.png");
    area->setScale(2);
    area->setPosition(kRing);
    // The area only serves as a hit box. Its bounding box can still be tested while it is hidden.
    area->setVisible(false);
    addChild(area, 0);
    auto* handle = Sprite::create("CPV_wrench_Use.png");
    handle->setPosition(kRing);
    addChild(handle, 0);
    auto* marker = Sprite::create("CPV_Round_Indiction.png");
    marker->setPosition(kRing);
    addChild(marker, 0);
    ring.area = area;
    ring.tool = handle;
    ring.marker = marker;
    ring.throttle = background;
}

bool Kit_Scene::onTouchBegan(Touch* touch, Event*)
{
    const Vec2 point = Touch_Point(touch);
    // Returning true claims the touch even when the cycle ignores it, so its moves and its end
    // still arrive here.
    if (cycle.ignoresTouch()) return true;
    // The choice is made once, where the finger comes down. A touch that starts on the ring keeps
    // turning it after leaving the area, and never reaches the tool.
    if (ring.area->getBoundingBox().containsPoint(point)) turning_ = true;
    else cycle.Touch_Began(point);
    return true;
}

void Kit_Scene::onTouchMoved(Touch* touch, Event*)
{
    const Vec2 point = Touch_Point(touch);
    if (turning_) ring.Turn(point);
    else cycle.Touch_Moved(point);
}

void Kit_Scene::onTouchEnded(Touch* touch, Event*)
{
    turning_ = false;
    cycle.Touch_Ended();
}

Kit_Test::Kit_Test(float cooldown, bool story) : Level_Test(1)
{
    // The options have to be set before the scene is created, because init reads them only once.
    Kit_Scene::cooldown = cooldown;
    Kit_Scene::withStory = story;
    Run(Scene_Frame::Create_Scene<Kit_Scene>());
}

Kit_Scene* Kit_Test::scene() const
{
    return static_cast<Kit_Scene*>(query::firstByClass(Root(), "Kit_Scene"));
}

Vec2 Kit_Test::Spot(int i) const
{
    return Spot_Point(i);
}

Vec2 Kit_Test::Icon() const
{
    return kIcon;
}

// The last point is kept in finger_ so that Lift_Finger can let go exactly where the rub stopped.
void Kit_Test::Rub(const std::vector<int>& spots)
{
    finger_ = kIcon;
    Press(finger_);
    for (int i : spots) {
        finger_ = Spot(i);
        host->touchMove(finger_);
        host->runFrames(8);
    }
}

void Kit_Test::Lift_Finger()
{
    Lift(finger_);
}

void Kit_Test::Finish_Step(int step)
{
    const int first = step * Kit_Scene::kSpots;
    Rub({first, first + 1, first + 2, first + 3});
    Lift_Finger();
    // One second is longer than the step's hand-over time of 0.52 s.
    host->runSeconds(1);
}
