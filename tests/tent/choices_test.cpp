// The tent and flag choice popups: what a tap takes, what closing without a
// choice keeps, and that two quick taps close a popup only once.
#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/levels/tent/Tent_Making.h"
#include "tests/tent/tent_fixture.h"

using namespace tf;

class TentChoices : public TentLevel {};

TEST_F(TentChoices, ATapChoosesTheTentAndATapOutsideKeepsTentOne)
{
    struct Case {
        int option;  // 0: outside the picture
        int tent;
    };
    for (const Case c : {Case{0, 1}, Case{3, 3}, Case{2, 2}}) {
        SCOPED_TRACE(c.option);
        Open(1);
        Run_First_Scene();
        Open_Tent_Popup();
        Choose_Tent(c.option);
        EXPECT_EQ(scene()->chosenTent(), c.tent);
        EXPECT_EQ(query::pictureOf(scene()->tent()), "TM_Tent_Anim_" + std::to_string(c.tent) + "_1.png");
        EXPECT_EQ(query::pictureOf(scene()->line(4)), "TM_Line_" + std::to_string(c.tent) + ".png");
        EXPECT_TRUE(scene()->tent()->isVisible());
    }
}

TEST_F(TentChoices, TwoOptionsTappedQuicklyCloseThePopupOnce)
{
    Open_Tent_Popup();
    host->tap(At(scene()->tentOption(2)));
    host->runFrames(20);
    host->tap(At(scene()->tentOption(3)));
    ASSERT_TRUE(Wait_Step(1));
    host->runSeconds(3);
    // The second tap neither changed the choice nor ran the step machine again past the unroll.
    EXPECT_EQ(scene()->chosenTent(), 2);
    EXPECT_EQ(scene()->step(), 1);
    EXPECT_FALSE(scene()->tentPopupOpen());
}

TEST_F(TentChoices, ClosingTheFlagPopupWithoutAChoicePlacesFlagOne)
{
    Play_To_Flag();
    host->tap({5, 5});
    ASSERT_TRUE(Wait_Until([&] { return scene()->finalFlag()->isVisible(); }, 3));
    EXPECT_EQ(scene()->chosenFlag(), 1);
    EXPECT_EQ(query::pictureOf(scene()->finalFlag()), "TM_Flag_Use_1.png");
}
