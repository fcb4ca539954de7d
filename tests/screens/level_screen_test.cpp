/*
 * Exercises the level select screen by touch: what entering it resets, which touches start a
 * level, how a start goes when an interstitial is due, and where the ways back to the title lead.
 * Results are read mostly from globals such as Selected_Level and Lvl_Stn, which are shared
 * between screens, so the tests open the screen before they rely on them. The last test uses a
 * small scene of its own to reach the home button of a level's settings.
 */
#include "engine/media/menu.h"
#include "engine/media/widget.h"
#include "game/app/Globals.h"
#include "game/app/LevelRouting.h"
#include "game/furniture/Scene_Frame.h"
#include "game/furniture/Setting_Panel.h"
#include "game/screens/LevelScreen.h"
#include "tests/screens/screen_test_support.h"

namespace tf::test {
namespace {

class LevelScreenTest : public ScreenTest {
protected:
    // Two frames run before the layer is fetched. The result is null if the visible scene's first
    // child is not a LevelScreen.
    LevelScreen* openLevelScreen()
    {
        start(LevelScreen::createScene());
        host.runFrames(2);
        return screenLayer<LevelScreen>();
    }
    // Zero means that no level is routed, which the caller turns into a skipped test.
    static int firstBuiltLevel()
    {
        const std::vector<int> levels = Levels_In_Game();
        return levels.empty() ? 0 : levels.front();
    }
};

TEST_F(LevelScreenTest, EnteringResetsTheStoriesAndTheScreensGlobals)
{
    // Stale values go in first, so the zeros found below can only come from entering the screen.
    for (int& entry : Text_Sequence) entry = 5;
    Selected_Level = 7;
    openLevelScreen();
    for (int entry = 0; entry <= 13; ++entry) EXPECT_EQ(Text_Sequence[entry], 0) << entry;
    EXPECT_EQ(Selected_Level, 0);
    EXPECT_EQ(Direction, 1);
    EXPECT_EQ(Lvl_Stn->settingButton()->getOpacity(), 0);
    EXPECT_EQ(Lvl_Stn->levelButton()->getPosition(), Lvl_Stn->settingButton()->getPosition() + Vec2(0, 90));
}

TEST_F(LevelScreenTest, ATouchThatSlidesOffAButtonDoesNotStartTheLevel)
{
    LevelScreen* levels = openLevelScreen();
    const Vec2 onButton = centreOf(levels->levelButton(10));
    host.touchDown(onButton);
    host.runFrames(1);
    host.touchMove(onButton + Vec2(0, 60));
    host.runFrames(1);
    host.touchMove({460, 265});
    host.runFrames(1);
    host.touchUp({460, 265});
    // Long enough to outlast the button's 0.2 s press, so a start that was merely delayed would
    // show up in the checks below.
    host.runSeconds(1.5);
    EXPECT_EQ(Selected_Level, 0);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(host.audio().countEffects("Button_Press.mp3"), 0u);
    EXPECT_TRUE(levels->levelButton(10)->isEnabled());

    // A tap released on the button acts.
    tapNode(levels->levelButton(10));
    EXPECT_EQ(Selected_Level, 10);
}

TEST_F(LevelScreenTest, TwoButtonsTappedQuicklyStartOnlyTheFirst)
{
    LevelScreen* levels = openLevelScreen();
    tapNode(levels->levelButton(10));
    tapNode(levels->levelButton(1));
    host.runFrames(4);
    EXPECT_EQ(Selected_Level, 10);
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(host.audio().countEffects("Button_Press.mp3"), 1u);
    // The buttons stop taking taps but keep their bright look, so the two states are checked
    // apart.
    for (int level = 1; level <= 10; ++level) {
        EXPECT_FALSE(levels->levelButton(level)->isEnabled()) << level;
        EXPECT_TRUE(levels->levelButton(level)->isBright()) << level;
    }
}

TEST_F(LevelScreenTest, ALevelNotInTheGameYetDoesNothingAndKeepsTheScreenLive)
{
    LevelScreen* levels = openLevelScreen();
    for (int level = 1; level <= 10; ++level) {
        // Only levels without a first scene are tapped. Input must still be on after each, or the
        // next tap would prove nothing.
        if (Level_First_Scene(level)) continue;
        tapNode(levels->levelButton(level));
        EXPECT_EQ(Selected_Level, 0) << level;
        EXPECT_TRUE(inputOn()) << level;
    }
}

TEST_F(LevelScreenTest, ALevelStartsThroughTheRoutingWithoutAFadeWhenAnInterstitialIsDue)
{
    const int level = firstBuiltLevel();
    if (level == 0) GTEST_SKIP() << "no level is routed yet";
    LevelScreen* levels = openLevelScreen();
    // Both the raised flag and a count above the default delay of 60 s are set up, so that the
    // interstitial is due at the tap.
    Full_Ad_CNT = 61;
    IS_FULL_AD = true;
    tapNode(levels->levelButton(level));
    // The button's 0.2 s press runs first.
    host.runSeconds(0.15);
    EXPECT_EQ(screen(), "LevelScreen");
    host.runSeconds(0.15);
    EXPECT_NE(screen(), "LevelScreen");
    EXPECT_FALSE(transitionRunning());
    EXPECT_FALSE(IS_FULL_AD);
    // The press ends at about 0.2 s and this check comes at about 0.3 s, so a count restarted from
    // zero has only reached about 0.1.
    EXPECT_LT(Full_Ad_CNT, 0.2f);
    EXPECT_EQ(Selected_Level, level);
}

TEST_F(LevelScreenTest, TheCornerButtonsExitPopupLeadsBackToTheTitleScreen)
{
    openLevelScreen();
    tapNode(Lvl_Stn->levelButton());
    host.runSeconds(1.5);
    ASSERT_TRUE(Lvl_Stn->isExitPopupOpen());
    tapNode(Lvl_Stn->yesItem());
    EXPECT_TRUE(runUntilScreen("MainScreen", 2.0));
    // Level select itself holds 0 here, so -1 shows that the title screen has set its own value.
    EXPECT_EQ(Selected_Level, -1);
}

// A level scene's HUD panel as far as its home button goes.
class Home_Fixture : public Scene_Frame {
public:
    bool init() override
    {
        if (!Scene_Frame::init()) return false;
        // Set before the HUD is built, so the panel is created while a level is selected, as it
        // would be inside a level.
        Selected_Level = 4;
        Create_Hud_Trio(nullptr, &hand_, &stn_);
        return true;
    }
    const char* className() const override { return "Home_Fixture"; }
    Hand_Indication* hand_ = nullptr;
    Setting_Panel* stn_ = nullptr;
};

TEST_F(LevelScreenTest, HomeInALevelsSettingsLeadsToTheTitleScreen)
{
    start(Scene_Frame::Create_Scene<Home_Fixture>());
    host.runFrames(2);
    auto* fixture = screenLayer<Home_Fixture>();
    ASSERT_NE(fixture, nullptr);
    tapNode(fixture->stn_->settingButton());
    host.runSeconds(1.5);
    ASSERT_TRUE(fixture->stn_->isSettingPopupOpen());
    tapNode(fixture->stn_->homeButton());
    EXPECT_TRUE(runUntilScreen("MainScreen", 2.5));
    // One scene on the stack means that no level scene is left waiting beneath the title.
    EXPECT_EQ(host.director()->getSceneStackSize(), 1u);
}

} // namespace
} // namespace tf::test
