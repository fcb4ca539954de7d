// The side view: four pumps show tent frames 8 to 11 and end the step once,
// the mat and curtain spots each take only their own piece, and the level
// played by touches ends in its level-complete popup with "Unlock_9".
#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/furniture/Setting_Panel.h"
#include "game/levels/tent/Tent_Making.h"
#include "tests/tent/tent_fixture.h"

using namespace tf;

class TentFinish : public TentLevel {};

TEST_F(TentFinish, FourPumpsShowFramesEightToElevenAndEndTheStepOnce)
{
    Play_To_Pump();
    for (int frame = 8; frame <= 11; ++frame) {
        host->tap(At(scene()->pump()));
        EXPECT_EQ(query::pictureOf(scene()->tent()), "TM_Tent_Anim_1_" + std::to_string(frame) + ".png");
        // A tap during the press is not a pump.
        host->tap(At(scene()->pump()));
        EXPECT_EQ(scene()->pumpCount(), frame);
        host->runFrames(12);
    }
    host->tap(At(scene()->pump()));
    EXPECT_EQ(scene()->pumpCount(), 11);
    ASSERT_TRUE(Wait_Step(6, 2));
    host->runSeconds(3);
    EXPECT_EQ(scene()->step(), 6);
}

TEST_F(TentFinish, MatAndCurtainSpotsTakeOnlyTheirOwnPiece)
{
    Play_To_Plate();
    Drag(scene()->thumb(), scene()->curtain()->getPosition() + Vec2(0, 80));
    host->runSeconds(1);
    EXPECT_EQ(scene()->step(), 6);
    EXPECT_FALSE(scene()->mat()->isVisible());
    Drag(scene()->thumb(), scene()->mat()->getPosition());
    ASSERT_TRUE(Wait_Step(7));
    Wait_Ready();
    Drag(scene()->thumb(), scene()->mat()->getPosition() + Vec2(120, -40));
    host->runSeconds(1);
    EXPECT_EQ(scene()->step(), 7);
    EXPECT_FALSE(scene()->curtain()->isVisible());
}

TEST_F(TentFinish, PlayedByTouchesTheLevelCompletes)
{
    Play_To_Flag();
    host->tap(At(scene()->flagOption(3)));
    ASSERT_TRUE(Wait_Until([&] { return scene()->finalFlag()->isVisible(); }, 3));
    EXPECT_EQ(query::pictureOf(scene()->finalFlag()), "TM_Flag_Use_3.png");
    ASSERT_TRUE(Wait_Until([] { return TM_STN && TM_STN->isResultPopupOpen(); }, 15));
    EXPECT_EQ(host->store().getIntegerForKey("Unlock_9", 0), 109);
}
