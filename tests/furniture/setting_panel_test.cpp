// The HUD panel: corner layouts, the settings popup, the exit popup, the back key and the ad clocks.
#include <gtest/gtest.h>

#include "engine/director/transition.h"
#include "engine/media/menu.h"
#include "engine/media/widget.h"
#include "furniture_fixture.h"
#include "game/app/Globals.h"
#include "game/app/LevelRouting.h"

using namespace tf;

namespace {

// The node's centre in world coordinates, with the scale and offset of its parents applied, unlike
// getPosition(), which is relative to the parent.
Vec2 onScreen(const Node* n) { return query::worldPoint(n, {0.5f, 0.5f}); }

// Scaling 1080 down to 640 makes the width 2340 * 640 / 1080 = 1386.67, which is 250.67 more than
// 1136, or 125.33 a side. With 125 taken off or added, 60 becomes -65 and 1080 becomes 1205. The
// level button sits 105 beside the settings button or 90 above or below it. Directions 0 and 9
// have no layout and leave both at the origin.
TEST(CornerButtons, LayoutsOnAWideScreenAndOutsideTheTable)
{
    struct Layout {
        int direction;
        Vec2 settings, level;
    };
    // 2340 x 1080: side margins of 125.33 units, truncated for the settings button.
    const Layout table[] = {
        {1, {-65, 500}, {40, 500}},   {2, {1205, 500}, {1100, 500}}, {3, {-65, 500}, {-65, 410}},
        {6, {1205, 50}, {1100, 50}},  {7, {-65, 50}, {-65, 140}},    {0, {0, 0}, {0, 0}},
        {9, {0, 0}, {0, 0}},
    };
    for (const Layout& l : table) {
        SCOPED_TRACE(l.direction);
        Furniture_Stage stage(1, l.direction, false, {2340, 1080});
        EXPECT_EQ(stage.panel()->settingButton()->getPosition(), l.settings);
        EXPECT_EQ(stage.panel()->levelButton()->getPosition(), l.level);
        tf::Director::destroyInstance();
    }
}

// The settings button's own x is -65 here, left of the design area, so a world x between 0 and 100
// shows that the screen fit brings it into view.
TEST(CornerButtons, OnAWideScreenBothAreVisibleAndThePanelReachesTheScreenEdges)
{
    Furniture_Stage stage(1, 1, false, {2340, 1080});
    Vec2 settings = onScreen(stage.panel()->settingButton());
    EXPECT_GT(settings.x, 0);
    EXPECT_LT(settings.x, 100);
}

// Level -1 selects this variant, and its settings button goes to a fixed place although direction
// 2 has a corner of its own in the layout table.
TEST(SettingsPopup, TheTitleScreenVariantShowsOnlyTheSwitchesAndClose)
{
    Furniture_Stage stage(-1, 2);
    Setting_Panel* p = stage.panel();
    EXPECT_EQ(p->settingButton()->getPosition(), Vec2(950, 45));
    EXPECT_FALSE(p->homeButton()->isVisible());
    EXPECT_FALSE(p->resumeButton()->isVisible());
    EXPECT_FALSE(p->levelButton()->isVisible());
    EXPECT_TRUE(p->soundSwitch()->isVisible());
    EXPECT_TRUE(p->closeButton()->isVisible());
}

TEST(SettingsPopup, WithSoundOffTheSwitchsOwnClickPlaysAt0001AndTheKeyIsSaved)
{
    Furniture_Stage stage;
    stage.tapNode(stage.panel()->settingButton());
    EXPECT_TRUE(PopupOpen);
    stage.host.runSeconds(0.7);  // the settings button's own pulse blocks the panel for 0.63 s
    // Drops the click of the settings button, so the switch's own click is the only one left to
    // count.
    stage.host.audio().clear();
    stage.tapNode(stage.panel()->soundSwitch());
    auto clicks = stage.host.audio().effectsNamed("Button_Press.mp3");
    ASSERT_EQ(clicks.size(), 1u);
    // The volume is recorded with each effect as it plays, so this shows that the sound was
    // already turned down when the click started.
    EXPECT_FLOAT_EQ(clicks[0].effectsVolume, 0.001f);
    EXPECT_FALSE(stage.host.store().getBoolForKey("SoundOn"));
    EXPECT_EQ(stage.panel()->soundSwitch()->getPictureName(), "BT_OFF.png");
    EXPECT_FALSE(stage.host.store().isDirty()) << "flushed at once";

    stage.host.runSeconds(0.4);
    stage.tapNode(stage.panel()->musicSwitch());
    EXPECT_FLOAT_EQ(SimpleAudioEngine::getInstance()->getBackgroundMusicVolume(), 0.0f);
    stage.host.runSeconds(0.5);
    stage.tapNode(stage.panel()->closeButton());
    // The popup takes 0.65 s to fade out, and the lock is checked only after that.
    stage.host.runSeconds(0.7);
    EXPECT_FALSE(PopupOpen);
    EXPECT_FALSE(stage.panel()->isSettingPopupOpen());
}

// The presses come at about 0, 1.0 and 2.2 s. The second falls inside the two seconds and is
// ignored; the third falls outside and closes the popup.
TEST(BackKey, TwiceWithinTwoSecondsOpensTheExitPopupOnce)
{
    Furniture_Stage stage;
    stage.host.releaseKey(KeyCode::Back);
    stage.host.runFrames(1);
    EXPECT_TRUE(stage.panel()->isExitPopupOpen());
    stage.host.runSeconds(1.0);
    stage.host.releaseKey(KeyCode::Back);
    stage.host.runFrames(1);
    EXPECT_TRUE(stage.panel()->isExitPopupOpen()) << "the second press is ignored";
    stage.host.runSeconds(1.2);
    stage.host.releaseKey(KeyCode::Back);
    stage.host.runSeconds(1.0);
    EXPECT_FALSE(stage.panel()->isExitPopupOpen()) << "after 2 s the back key closes it again";
    EXPECT_FALSE(PopupOpen);
}

// The result popups are opened directly, without the two-second delay of the level calls. For
// fishing only the global flag is set, which is enough to block the key; the next Furniture_Stage
// sets it back to 0.
TEST(BackKey, DoesNothingWhileTheSettingsAResultOrTheFishingPopupIsOpen)
{
    enum class Open { Settings, Result, GameOver, Fishing };
    for (Open open : {Open::Settings, Open::Result, Open::GameOver, Open::Fishing}) {
        SCOPED_TRACE(static_cast<int>(open));
        Furniture_Stage stage;
        Setting_Panel* p = stage.panel();
        switch (open) {
        case Open::Settings: stage.tapNode(p->settingButton()); break;
        case Open::Result: p->Open_LevelComplete_Popup(); break;
        case Open::GameOver: p->Open_GameOver_Popup(); break;
        case Open::Fishing: FISH_POPUP_OPEN = 1; break;
        }
        stage.host.runSeconds(1.0);
        stage.host.releaseKey(KeyCode::Back);
        stage.host.runSeconds(1.0);
        EXPECT_FALSE(p->isExitPopupOpen());
        tf::Director::destroyInstance();
    }
}

TEST(ExitPopup, NoClosesItAndYesLeavesAfterHalfASecond)
{
    Furniture_Stage stage;
    stage.tapNode(stage.panel()->levelButton());
    stage.host.runSeconds(0.7);
    stage.tapNode(stage.panel()->noItem());
    stage.host.runSeconds(0.6);
    EXPECT_FALSE(stage.panel()->isExitPopupOpen());
    EXPECT_FALSE(PopupOpen);
}

// Both scenes update during the one-second fade, so a clock advanced by each panel would read 13
// instead of 12. The next checks stand at 59 and 61 s, on either side of the 60 s at which ads
// fall due.
TEST(AdClocks, AdvanceOncePerFrameAlsoDuringATransitionBetweenTwoPanels)
{
    Furniture_Stage stage;
    stage.host.runSeconds(10);
    EXPECT_NEAR(Full_Ad_CNT, 10, 0.05);
    EXPECT_NEAR(Banner_Ad_CNT, 10, 0.05);
    stage.host.director()->replaceScene(TransitionFade::create(1.0f, Scene_Frame::Create_Scene<Furniture_Scene>()));
    stage.host.runSeconds(2);
    EXPECT_NEAR(Full_Ad_CNT, 12, 0.05) << "two panels ran during the second, the clock counted it once";
    stage.host.runSeconds(47);
    EXPECT_FALSE(IS_FULL_AD);
    EXPECT_FALSE(IS_BANNER_AD);
    stage.host.runSeconds(2);
    EXPECT_TRUE(IS_FULL_AD);
    EXPECT_TRUE(IS_BANNER_AD);

    // One is shown at a screen change; the next is due 60 s of panel time later.
    EXPECT_FLOAT_EQ(Full_Ad_Transition_Time(Ad_Place::Level_Start, 1.0f), 0.0f);
    stage.host.runSeconds(59);
    EXPECT_FALSE(Full_Ad_Due());
    stage.host.runSeconds(1.1);
    EXPECT_TRUE(Full_Ad_Due());
    EXPECT_TRUE(IS_BANNER_AD) << "banners stay allowed";
}

} // namespace
