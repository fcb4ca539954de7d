/*
 * Plays the tent level through real touches, for tests that need it at a given step. The Play_To
 * helpers form a chain, each running the one before it and then making the moves of one more
 * phase, so a test calls just the last one it needs. Between moves they poll the scene's step
 * number or the hand hint, because a touch made too early would not be taken.
 */
#include "tests/tent/tent_fixture.h"

#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/app/Globals.h"
#include "game/furniture/Hand_Indication.h"
#include "game/levels/tent/Tent_Corners.h"
#include "game/levels/tent/Tent_Making.h"

using namespace tf;

void TentLevel::SetUp() { Run_First_Scene(); }

Tent_Making* TentLevel::scene() const
{
    return static_cast<Tent_Making*>(query::firstByClass(query::visibleScene(), "Tent_Making"));
}

Vec2 TentLevel::Scene_To_Screen(Vec2 point) const { return scene()->convertToWorldSpace(point); }

bool TentLevel::Wait_Step(int step, double maxSeconds)
{
    // The scene is looked up again at every poll and used without a null check, so a Tent_Making
    // scene must be visible throughout the wait.
    return Wait_Until([&] { return scene()->step() == step; }, maxSeconds);
}

void TentLevel::Wait_Ready()
{
    Wait_Hint(TM_Hand);
}

void TentLevel::Drag(const Node* from, Vec2 toScene)
{
    const Vec2 start = At(from);
    const Vec2 end = Scene_To_Screen(toScene);
    Stroke({start, end}, 20);
    Lift(end);
}

void TentLevel::Open_Tent_Popup()
{
    Close_Story(TM_THINK);
    ASSERT_TRUE(Wait_Until([&] { return scene()->tentPopupOpen(); }, 5));
    Wait_Ready();
}

void TentLevel::Choose_Tent(int option)
{
    if (option == 0) {
        host->tap({5, 5});
    } else {
        host->tap(At(scene()->tentOption(option)));
    }
    ASSERT_TRUE(Wait_Step(1));
}

void TentLevel::Play_To_Rods()
{
    Open_Tent_Popup();
    Choose_Tent(1);
    Wait_Ready();
    host->tap(Scene_To_Screen({355, 200}));
    ASSERT_TRUE(Wait_Step(2));
    Wait_Ready();
}

void TentLevel::Stake_Corner(int corner)
{
    // Corners are counted from 1 and the table from 0: corner 1 reads kCorners[0]. Passing 0 would
    // index far outside the table.
    const tent::Corner& c = tent::kCorners[static_cast<std::size_t>(corner - 1)];
    Drag(scene()->rodTool(1), c.marker);
    // The second rod can be dragged only after it has appeared and the hand shows again.
    ASSERT_TRUE(Wait_Until([&] { return scene()->rodTool(2)->isVisible() && Hand_Showing(TM_Hand); }, 5));
    Drag(scene()->rodTool(2), c.marker);
    ASSERT_TRUE(Wait_Until([&] { return scene()->line(corner)->getTag() == 1; }, 1));
}

void TentLevel::Play_To_Pegs()
{
    Play_To_Rods();
    for (int k = 1; k <= tent::kCornerCount; ++k) {
        Stake_Corner(k);
        // No hint is awaited after the last corner, since the change to step 3 is checked first.
        if (k < tent::kCornerCount) Wait_Ready();
    }
    ASSERT_TRUE(Wait_Step(3));
    Wait_Ready();
}

void TentLevel::Play_To_Hammer()
{
    Play_To_Pegs();
    for (int k = 1; k <= tent::kCornerCount; ++k) {
        Drag(scene()->pegTool(), scene()->peg(k)->getPosition());
        if (k < tent::kCornerCount) Wait_Ready();
    }
    ASSERT_TRUE(Wait_Step(4));
    Wait_Ready();
}

void TentLevel::Play_To_Pump()
{
    Play_To_Hammer();
    for (int k = 1; k <= tent::kCornerCount; ++k) {
        Drag(scene()->hammerTool(), scene()->peg(k)->getPosition());
        // After the last peg the step may move on instead of showing the hint, so either one ends
        // the wait.
        ASSERT_TRUE(Wait_Until([&] { return Hand_Showing(TM_Hand) || scene()->step() == 5; }, 6));
    }
    ASSERT_TRUE(Wait_Step(5));
    Wait_Ready();
}

void TentLevel::Play_To_Plate()
{
    Play_To_Pump();
    for (int i = 0; i < 4; ++i) {
        host->tap(At(scene()->pump()));
        host->runFrames(12);
    }
    ASSERT_TRUE(Wait_Step(6));
    Wait_Ready();
}

void TentLevel::Play_To_Flag()
{
    Play_To_Plate();
    Drag(scene()->thumb(), scene()->mat()->getPosition());
    ASSERT_TRUE(Wait_Step(7));
    Wait_Ready();
    Drag(scene()->thumb(), scene()->curtain()->getPosition());
    ASSERT_TRUE(Wait_Step(8));
    ASSERT_TRUE(Wait_Until([&] { return scene()->flagPopupOpen(); }, 6));
    Wait_Ready();
}
