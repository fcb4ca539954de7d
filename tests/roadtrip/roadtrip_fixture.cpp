/*
 * Plays the puncture repair by finger on the scene's own nodes, so a test can stop at any stage of
 * it. Open_Repair comes first; after it each stage starts from the step the one before left:
 * Jack_Up takes 0 to 1, Bolts_Off 1 to 3, Tyres 3 to 5, Bolts_Back 5 to 6 and Bolts_Tight 6 to 9.
 * The stages are built from Drag and Turn, with Wait_Step between them so that the next touch does
 * not fall into a running animation.
 */
#include "tests/roadtrip/roadtrip_fixture.h"

#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/app/Globals.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Thought_popup.h"
#include "game/levels/roadtrip/CarPuncher_View.h"
#include "game/levels/roadtrip/Car_View.h"

using namespace tf;

Car_View* RoadTrip_Test::drive() const
{
    return static_cast<Car_View*>(query::firstByClass(query::visibleScene(), "Car_View"));
}

CarPuncher_View* RoadTrip_Test::repair() const
{
    return static_cast<CarPuncher_View*>(query::firstByClass(query::visibleScene(), "CarPuncher_View"));
}

void RoadTrip_Test::Tap(Vec2 point)
{
    Press(point);
    Lift(point);
}

void RoadTrip_Test::Open_Repair()
{
    // The drive has told its first two texts by the time the tyre bursts.
    Text_Sequence[Thought_popup::Story_Entry(level)] = 2;
    Push_Over_Base(&CarPuncher_View::createScene);
    Close_Story(CPV_THINK);
    Wait_Step(0);
    ASSERT_TRUE(Wait_Until([this] { return repair()->marker()->getOpacity() == 255; }, 5));
}

void RoadTrip_Test::Wait_Step(int step)
{
    ASSERT_TRUE(Wait_Until(
        [this, step] {
            // Looked up again on each poll and checked for null, so the wait may begin before the
            // repair is the visible scene. The step number alone is not enough: the plate and the
            // wrench thumb must also have come to rest, since drags start from their positions.
            CarPuncher_View* scene = repair();
            return scene && scene->step() == step && scene->plate()->getNumberOfRunningActions() == 0 &&
                   scene->wrenchThumb()->getNumberOfRunningActions() == 0;
        },
        10))
        << "step " << step;
}

void RoadTrip_Test::Turn(Node* area, int moves, bool lift)
{
    const Vec2 at = area->getPosition();
    Press(at);
    for (int i = 0; i < moves; ++i) {
        // Even moves go to 4 left of the centre and odd ones to 4 right. The first move covers 4
        // and each later one 8, so 36 moves add up to 4 + 35 * 8 = 284 units of travel without
        // leaving the middle of the area.
        Move_To(at + Vec2(i % 2 ? 4.0f : -4.0f, 0));
        // A milestone pauses the tool for a moment; wait it out as a finger would.
        host->runFrames(4);
    }
    if (lift) Lift(at);
}

void RoadTrip_Test::Drag(Vec2 from, Vec2 to)
{
    Press(from);
    Move_To(from + Vec2(-10, 0));
    Move_To(to);
    Lift(to);
}

Vec2 RoadTrip_Test::On_Scene(Node* plateChild) const
{
    // A plate child's position is in the plate's own space. Going through world space gives a
    // point that can be used beside positions of the scene's direct children, wherever the plate
    // stands.
    return repair()->convertToNodeSpace(repair()->plate()->convertToWorldSpace(plateChild->getPosition()));
}

Vec2 RoadTrip_Test::Bolt_Drop(int k) const
{
    return repair()->bolt(k)->getPosition() - Vec2(0, 60);
}

Vec2 RoadTrip_Test::Wrench_Drop(int k) const
{
    return repair()->bolt(k)->getPosition() - Vec2(0, 30);
}

void RoadTrip_Test::Jack_Up()
{
    Turn(repair()->jackArea(), 36);
    Wait_Step(1);
}

void RoadTrip_Test::Bolts_Off()
{
    for (int k = 1; k <= CarPuncher_View::kBolts; ++k) {
        Drag(On_Scene(repair()->wrenchThumb()), Wrench_Drop(k));
        ASSERT_EQ(repair()->step(), 2) << "the wrench sits on bolt " << k;
        Turn(repair()->boltArea(), 36);
        // The step falls back to 1 while bolts remain, and goes on to 3 after the last.
        Wait_Step(k < CarPuncher_View::kBolts ? 1 : 3);
    }
}

void RoadTrip_Test::Tyres()
{
    Tap(repair()->looseTyre()->getPosition());
    Wait_Step(4);
    // Wait_Step does not watch the new tyre, so its own movement is waited out before its position
    // is read for the drag.
    ASSERT_TRUE(Wait_Until([this] { return repair()->newTyre()->getNumberOfRunningActions() == 0; }, 3));
    // The tyre hangs above the finger: its middle goes over the hub.
    Drag(repair()->newTyre()->getPosition(), {425, 230});
    Wait_Step(5);
}

void RoadTrip_Test::Bolts_Back()
{
    Wait_Hint(CPV_Hand, 3);
    for (int k = 1; k <= CarPuncher_View::kBolts; ++k) {
        Drag(On_Scene(repair()->boltThumb(k)), Bolt_Drop(k));
        ASSERT_EQ(repair()->bolt(k)->getTag(), 2) << "bolt " << k << " is back";
    }
    Wait_Step(6);
}

void RoadTrip_Test::Bolts_Tight()
{
    for (int k = 1; k <= CarPuncher_View::kBolts; ++k) {
        Drag(On_Scene(repair()->wrenchThumb()), Wrench_Drop(k));
        ASSERT_EQ(repair()->step(), 7) << "the wrench sits on bolt " << k;
        Turn(repair()->boltArea(), 36);
        // Here 7 means the wrench is on a bolt, 6 that another bolt is due, and 9 follows the last
        // one.
        Wait_Step(k < CarPuncher_View::kBolts ? 6 : 9);
    }
}
