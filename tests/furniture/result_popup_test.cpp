// The level-complete and game-over popups: the star reveal, the button latches and a repeated call.
#include <gtest/gtest.h>

#include "furniture_fixture.h"
#include "game/app/Globals.h"

using namespace tf;

namespace {

// The checks at 1.9 and 2.1 s close in on the two-second delay from both sides. The three seconds
// after that leave time for the stars and for the buttons to reach full scale.
TEST(LevelComplete, OpensTwoSecondsAfterTheCallAndRevealsThreeStars)
{
    Furniture_Stage stage;
    Setting_Panel* p = stage.panel();
    p->Level_Complete_Call();
    stage.host.runSeconds(1.9);
    EXPECT_FALSE(p->isResultPopupOpen());
    stage.host.runSeconds(0.2);
    EXPECT_TRUE(p->isResultPopupOpen());
    EXPECT_TRUE(PopupOpen);
    stage.host.runSeconds(3);
    EXPECT_EQ(stage.host.audio().countEffects("Level_Star_SFX.mp3"), 3u);
    EXPECT_EQ(stage.host.audio().countEffects("View_Done_Particle.mp3"), 1u);
    EXPECT_FLOAT_EQ(p->completeReplay()->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(p->completeReplay()->getScaleY(), 1.0f);
}

// The second call comes at 2.3 s, when the popup is already open. A restart would play the panel
// sound again at about 4.3 s, well inside the 7.6 s that the test runs, and the count would be 2.
TEST(LevelComplete, ASecondCallDuringTheAnimationDoesNotRestartIt)
{
    Furniture_Stage stage;
    Setting_Panel* p = stage.panel();
    p->Level_Complete_Call();
    stage.host.runSeconds(2.3);
    p->Level_Complete_Call();
    stage.host.runSeconds(2.3);
    stage.host.runSeconds(3);
    EXPECT_EQ(stage.host.audio().countEffects("PanelIn.mp3"), 1u);
    EXPECT_EQ(stage.host.audio().countEffects("Level_Star_SFX.mp3"), 3u);
}

// The button's tag is the latch: -1 until a press is accepted, then 1. Each case needs a stage of
// its own because a press cannot be undone.
TEST(ResultButtons, ActOnceAndNotWhileStillScalingIn)
{
    struct Case {
        bool gameOver;
        bool replay;
    };
    for (Case c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << "game over " << c.gameOver << ", replay " << c.replay);
        Furniture_Stage stage;
        Setting_Panel* p = stage.panel();
        if (c.gameOver) p->Level_GameOver_Call();
        else p->Level_Complete_Call();
        Sprite* button = c.gameOver ? (c.replay ? p->gameOverReplay() : p->gameOverLevels())
                                    : (c.replay ? p->completeReplay() : p->completeLevels());
        stage.host.runSeconds(2.6);  // the board is in, the buttons still grow
        // Makes sure the tap really lands during the growth; with the button at rest, the next
        // check would test something else.
        ASSERT_GT(button->getNumberOfRunningActions(), 0u);
        stage.tapNode(button);
        EXPECT_EQ(button->getTag(), -1) << "a button still scaling in does nothing";
        stage.host.runSeconds(1);
        stage.tapNode(button);
        stage.tapNode(button);
        EXPECT_EQ(button->getTag(), 1);
        // The sounds are counted from the start of the case: 1 press for level complete, 1 press
        // plus 2 growth clicks for game over. A second accepted tap would add one more.
        EXPECT_EQ(stage.host.audio().countEffects("Button_Press.mp3"), c.gameOver ? 3u : 1u)
            << "one press (the game-over buttons also click as they grow)";
        tf::Director::destroyInstance();
    }
}

} // namespace
