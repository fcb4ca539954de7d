// Level 1 played through by touches, as a child follows the hints.
#include <gtest/gtest.h>

#include "engine/query/scene_query.h"
#include "game/app/Globals.h"
#include "game/app/LevelRouting.h"
#include "game/furniture/Setting_Panel.h"
#include "game/levels/morning/Bath_View.h"
#include "game/levels/morning/Day_Activity.h"
#include "game/levels/morning/Wakeup_View.h"
#include "game/levels/morning/Washbasin_View.h"
#include "game/screens/LevelScreen.h"
#include "engine/media/widget.h"
#include "tests/morning/morning_fixture.h"

using namespace tf;

namespace {

// Shares the way from the wake-up scene to the result popup between the test that starts at the
// first scene and the one that starts at the level select screen.
class Level_One_Test : public Morning_Test {
protected:
    // The steps must run in this order, as each ends in the scene where the next begins. An ASSERT
    // in here leaves this helper but not the calling test, which goes on to its own checks.
    void Play_From_Wakeup()
    {
        Play_Wakeup();
        Play_Hub_To_Washbasin();
        Play_Washbasin();
        Play_Hub_To_Bath();
        Play_Bath();
        Play_Towel();
        ASSERT_TRUE(Wait_Until([] { return DA_STN && DA_STN->isResultPopupOpen(); }, 15));
    }
};

TEST_F(Level_One_Test, PlayedByTouchesToTheLevelCompletePopup)
{
    Run_First_Scene();
    Play_From_Wakeup();
    EXPECT_EQ(host->store().getIntegerForKey("Unlock_2", 0), 102);
    EXPECT_EQ(query::visibleSceneClass(), "Day_Activity");
    // The wake-up scene waits below the hub, as it has since its push.
    EXPECT_EQ(host->director()->getSceneStackSize(), 2u);
    EXPECT_EQ(Text_Sequence[1], 4);
}

TEST_F(Level_One_Test, PlayedFromTheLevelSelectScreen)
{
    if (!Level_First_Scene(1)) GTEST_SKIP() << "level 1 is not in the routing table yet";
    // Cleared first, so that the value 1 checked below must come from the tap on the level button.
    Selected_Level = 0;
    Run(LevelScreen::createScene());
    host->runSeconds(2);
    // The cast relies on the lookup by class name; a null result is caught on the next line.
    auto* screen = static_cast<LevelScreen*>(query::firstByClass(Root(), "LevelScreen"));
    ASSERT_NE(screen, nullptr);
    host->tap(Centre(screen->levelButton(1)));
    ASSERT_TRUE(Wait_Until([] { return query::visibleSceneClass() == "Wakeup_View"; }, 3));
    EXPECT_EQ(Selected_Level, 1);
    Play_From_Wakeup();
    EXPECT_EQ(host->store().getIntegerForKey("Unlock_2", 0), 102);
}

// What the hand shows is enough: closing the story bubbles and copying the hand, and nothing
// else, finishes every step of every scene of the level.
TEST_F(Level_One_Test, CopyingTheHandAloneFinishesTheLevel)
{
    Run(Wakeup_View::createScene());
    // Builds the stop condition for one step. The inner lambda copies the pointer, since the
    // parameter is gone by the time it is called; the string literals themselves last for the
    // whole program.
    const auto showing = [](const char* sceneClass) {
        return [sceneClass] { return query::visibleSceneClass() == sceneClass; };
    };
    Close_Story(WV_THINK);
    ASSERT_TRUE(Copy_The_Hand(WV_Hand, showing("Day_Activity"), 60)) << "wake-up";
    // The hub's story is closed once, on the first visit. On the two later visits the hand is
    // followed straight away.
    Close_Story(DA_THINK);
    // Each scene has its own hand, and the hub's serves three of the steps. ASSERT ends the test
    // at the first step that fails, because the later ones need the scene it should have reached.
    ASSERT_TRUE(Copy_The_Hand(DA_Hand, showing("Washbasin_View"), 30)) << "hub, to the washbasin";
    ASSERT_TRUE(Copy_The_Hand(Wash_Hand, showing("Day_Activity"), 180)) << "tooth brushing";
    ASSERT_TRUE(Copy_The_Hand(DA_Hand, showing("Bath_View"), 30)) << "hub, to the bath";
    ASSERT_TRUE(Copy_The_Hand(BTV_Hand, showing("Day_Activity"), 600)) << "bath";
    ASSERT_TRUE(Copy_The_Hand(DA_Hand, [] { return DA_STN && DA_STN->isResultPopupOpen(); }, 300)) << "towel";
}

} // namespace
