// The ways out of a level: the exit popup to level select, and the level-complete popup's two
// buttons (level select, and replay from the level's first scene and first story text). Each
// clears the scene stack.
#include "tests/screens/screen_test_support.h"

#include "engine/media/menu.h"
#include "engine/media/sprite.h"
#include "game/app/Globals.h"
#include "game/app/LevelRouting.h"
#include "game/furniture/Setting_Panel.h"
#include "game/levels/balloon/Balloon_Popup.h"
#include "game/screens/LevelScreen.h"

namespace tf::test {
namespace {

class WaysOutTest : public ScreenTest {
protected:
    // Level 10 started as from the level-select screen, its story popup closed.
    void enterLevelTen()
    {
        start(LevelScreen::createScene());
        host.runFrames(1);
        Start_Level(10);
        ASSERT_TRUE(runUntilScreen("Balloon_Popup", 3));
        host.runSeconds(2.5);
        host.tap({1100, 60});  // the dimmed background
        host.runSeconds(2);
        ASSERT_FALSE(Introduction);
    }
};

TEST_F(WaysOutTest, TheExitPopupsYesLeadsFromALevelToLevelSelect)
{
    enterLevelTen();
    host.releaseKey(KeyCode::Back);
    host.runSeconds(0.7);
    ASSERT_TRUE(Balloon_STN->isExitPopupOpen());
    tapNode(Balloon_STN->yesItem());
    EXPECT_TRUE(runUntilScreen("LevelScreen", 3));
    EXPECT_EQ(Selected_Level, 0);
    EXPECT_EQ(host.director()->getSceneStackSize(), 1u);
}

TEST_F(WaysOutTest, LevelCompleteLeadsToLevelSelectOrReplaysFromTheFirstText)
{
    for (bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay" : "level select");
        enterLevelTen();
        Setting_Panel* panel = Balloon_STN;
        panel->Level_Complete_Call();
        host.runSeconds(4);
        ASSERT_TRUE(panel->isResultPopupOpen());
        tapNode(replay ? panel->completeReplay() : panel->completeLevels());
        host.runSeconds(1.1);  // replay waits a second before it starts the level again
        EXPECT_TRUE(runUntilScreen(replay ? "Balloon_Popup" : "LevelScreen", 4));
        EXPECT_EQ(host.director()->getSceneStackSize(), 1u);
        if (replay) {
            EXPECT_EQ(Selected_Level, 10);
            host.runSeconds(1.5);
            EXPECT_EQ(Text_Sequence[10], 1) << "the story starts again from its first text";
            EXPECT_EQ(Balloon_THINK->currentText(), "Let’s play \n some Fun Games");
        }
        host.director()->replaceScene(Scene::create());
        host.runFrames(2);
    }
}

} // namespace
} // namespace tf::test
