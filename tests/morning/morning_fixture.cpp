/*
 * Plays the morning level through touches sent to the headless host: each move waits for the
 * scene's hint, then taps, drags or rubs at positions mostly read from the pictures on screen. The
 * play methods must be called in story order, since each starts from the scene that the one before
 * it left showing. Scenes entered from the hub are over when they pop, so their methods compare
 * the stack with its size at entry. The rubbing moves press, visit points until a node's opacity
 * or tag shows the work is done, and lift.
 */
#include "tests/morning/morning_fixture.h"

#include "engine/director/director.h"
#include "engine/query/scene_query.h"
#include "engine/media/progress_timer.h"
#include "engine/media/sprite.h"
#include "game/furniture/Hand_Indication.h"
#include "game/levels/morning/Bath_Points.h"
#include "game/levels/morning/Bath_View.h"
#include "game/levels/morning/Day_Activity.h"
#include "game/levels/morning/Wakeup_View.h"
#include "game/levels/morning/Washbasin_View.h"

using namespace tf;

namespace {

// The class alone is not enough: a transition may still be running when the new scene is already
// the visible one.
bool Settled(const char* sceneClass)
{
    return query::visibleSceneClass() == sceneClass && !Director::getInstance()->getRunningTransition();
}

} // namespace

void Morning_Test::Play_Wakeup()
{
    Close_Story(WV_THINK);
    // Clock, blanket, sleeper, then the waking boy twice. Each tap waits for a new hint because
    // the scene ignores taps between them.
    for (int tap = 0; tap < 5; ++tap) host->tap(Wait_Hint(WV_Hand));
    // The long limit covers the closing story, which opens and closes by itself, and the seconds
    // before the hub is pushed.
    ASSERT_TRUE(Wait_Until([] { return Settled("Day_Activity"); }, 30));
}

void Morning_Test::Play_Hub_To_Washbasin()
{
    Close_Story(DA_THINK);
    host->tap(Wait_Hint(DA_Hand));
    ASSERT_TRUE(Wait_Until([] { return Settled("Washbasin_View"); }, 5));
}

void Morning_Test::Play_Washbasin()
{
    const std::size_t stack = host->director()->getSceneStackSize();
    host->tap(Wait_Hint(Wash_Hand));
    host->tap(Wait_Hint(Wash_Hand));

    // The brush: its head (the left end of the picture in the hand) over each yellow row until it is white.
    Wait_Hint(Wash_Hand);
    // Taken before the press, while the resting brush is the only node with this picture; the
    // press brings a second one into the hand.
    Node* brush = Picture("WB_BrushUse.png");
    const Vec2 grip = Centre(brush);
    Press(grip);
    Node* inHand = nullptr;
    for (Node* n : query::byPicture(Root(), "WB_BrushUse.png"))
        if (n != brush) inHand = n;
    ASSERT_NE(inHand, nullptr);
    const Rect box = query::worldBox(inHand);
    // The head lies 15 right of and 25 above the box's lower left corner. With that corner at
    // (300, 200) and the grip at (400, 230), the offset is (-85, -5), so the finger goes to (585,
    // 405) to bring the head to (500, 400).
    const Vec2 headFromFinger = Vec2(box.getMinX() + 15, box.getMinY() + 25) - grip;
    for (const char* row : {"WB_Yellow_Teeth_1.png", "WB_Yellow_Teeth_2.png"}) {
        Node* teeth = Picture(row);
        const Vec2 centre = Centre(teeth);
        // Sweeps from 100 left of the centre to 95 right in steps of 5, then starts again at the
        // left. The cap of 2000 moves turns a row that stays yellow into a failed assertion
        // instead of an endless loop.
        for (int frame = 0; frame < 2000 && teeth->getOpacity() > 0; ++frame)
            Move_To(centre + Vec2(static_cast<float>(frame % 40 - 20) * 5, 0) - headFromFinger);
        ASSERT_EQ(teeth->getOpacity(), 0) << row;
    }
    Lift(grip);

    // The empty glass under the tap, the tap, the full glass to the mouth.
    Wait_Hint(Wash_Hand);
    const Vec2 glass = Centre(Picture("WB_Empty_Glass.png"));
    Stroke({glass, Vec2(728, 77)});
    Lift(Vec2(728, 77));
    host->tap(Wait_Hint(Wash_Hand));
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
    host->tap(Wait_Hint(DA_Hand));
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
    // The panel is the bar's parent; it has arrived once no action runs on it.
    Wait_Until([&] { return !query::runsAction(Bar()->getParent()); }, 2);
}

// Bubble i belongs to point i, so the order of the pictures in the scene must match the table. A
// bubble has tag -1 until it is rubbed.
void Morning_Test::Bath_Rub_All()
{
    Wait_Rub_Ready();
    const std::vector<Node*> bubbles = query::byPicture(Root(), "BTV_Shmpoo_Bubbls.png");
    Press(Vec2(520, 545));
    for (int i = 0; i < 40; ++i)
        Rub_Over(bath_points::kShampoo[i] - Vec2(25, 25), [&] { return bubbles[i]->getTag() != -1; });
    Lift(Vec2(520, 545));
}

// Must follow the rubbing, which moves the tags off -1: a bubble counts as rinsed when its tag is
// no longer 1, and on unrubbed foam that would hold from the start. The finger stays 110 right of
// and 50 below the point sprayed, so (400, 300) is reached from (510, 250).
void Morning_Test::Bath_Rinse(const char* bubblePicture, const Vec2* points, int count)
{
    Wait_Hint(BTV_Hand);
    const std::vector<Node*> bubbles = query::byPicture(Root(), bubblePicture);
    const Vec2 shower = Centre(Picture("BTV_Shower_Thumb.png"));
    Press(shower);
    for (int i = 0; i < count; ++i) Rub_Over(points[i] + Vec2(110, -50), [&] { return bubbles[i]->getTag() != 1; });
    Lift(shower);
}

// Reads no tags, so it also works where there is no foam; 40 points take 160 frames.
void Morning_Test::Spray_Over(const Vec2* points, int count)
{
    Wait_Hint(BTV_Hand);
    const Vec2 shower = Centre(Picture("BTV_Shower_Thumb.png"));
    Press(shower);
    for (int i = 0; i < count; ++i) {
        host->touchMove(points[i] + Vec2(110, -50));
        host->runFrames(4);
    }
    Lift(shower);
}

void Morning_Test::Bath_Soap_All()
{
    Wait_Hint(BTV_Hand);
    const std::vector<Node*> bubbles = query::byPicture(Root(), "BTV_Soap_Bubbls.png");
    const Vec2 soap = Centre(Picture("BTV_Soap_Thumb.png"));
    Press(soap);
    for (int i = 0; i < 36; ++i)
        Rub_Over(bath_points::kSoap[i] - Vec2(0, 42), [&] { return bubbles[i]->getTag() != -1; });
    Lift(soap);
}

void Morning_Test::Play_Bath()
{
    const std::size_t stack = host->director()->getSceneStackSize();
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
    // The hub's own action marks the lock. With the hint at 2 s, about 3 s remain, within the
    // limit of 4.
    Wait_Until([&] { return !query::runsAction(hub); }, 4);
    const Vec2 towel = Centre(Picture("DA_Towel_Thumb.png"));
    Press(towel);
    for (Node* drop : query::byPicture(Root(), "BTHV_Drop.png"))
        Rub_Over(Centre(drop), [&] { return drop->getTag() != -1; });
    Lift(towel);
}
