// The wake-up scene: the order of the five taps and the locks between them.
#include <gtest/gtest.h>

#include <string>

#include "engine/query/scene_query.h"
#include "engine/media/sprite.h"
#include "game/app/Globals.h"
#include "engine/media/menu.h"
#include "engine/media/widget.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/furniture/Thought_popup.h"
#include "game/levels/morning/Wakeup_View.h"
#include "tests/morning/morning_fixture.h"

using namespace tf;

namespace {

constexpr Vec2 kClock{660, 420};
constexpr Vec2 kBlanket{257, 300};
constexpr Vec2 kSleeper{361, 329};
constexpr Vec2 kWaking{454, 365};

class Wakeup_Test : public Morning_Test {
protected:
    void SetUp() override
    {
        Run(Wakeup_View::createScene());
        Close_Story(WV_THINK);
    }
    // Taps the next targets until `taps` of them are done, each once its hint shows.
    void Tap_Steps(int taps)
    {
        const Vec2 targets[] = {kClock, kBlanket, kSleeper, kWaking};
        for (; tapped_ < taps; ++tapped_) {
            Wait_Hint(WV_Hand);
            host->tap(targets[tapped_]);
        }
    }
    int tapped_ = 0;
};

TEST_F(Wakeup_Test, AlarmAndSnoreLoopUntilTheClockIsTappedAfterItsHint)
{
    host->runSeconds(1);
    host->tap(kClock);
    EXPECT_EQ(Effects("WV_Stop_Alarm.mp3"), 0u) << "the clock cannot be tapped before its hint";
    host->runSeconds(30);
    EXPECT_TRUE(Looping("WV_Alarm_SFX.mp3"));
    EXPECT_TRUE(Looping("WV_Snoring.mp3"));

    host->tap(kClock);
    EXPECT_EQ(Effects("WV_Stop_Alarm.mp3"), 1u);
    EXPECT_FALSE(Looping("WV_Alarm_SFX.mp3"));
    EXPECT_FALSE(Looping("WV_Snoring.mp3"));
}

// After each successful tap, the next target cannot be tapped until the lock is over.
struct Lock_Case {
    int tapsBefore;
    Vec2 next;
    double lockSeconds;
};

TEST_F(Wakeup_Test, TapsDuringTheLocksAreIgnored)
{
    const Lock_Case cases[] = {
        {1, kBlanket, 1.0},  // after the clock
        {2, kSleeper, 1.0},  // after the blanket, while it still slides off
        {3, kWaking, 3.0},   // after the sleeping boy
        {4, kWaking, 1.5},   // after the first tap on the waking boy
    };
    for (const Lock_Case& c : cases) {
        Tap_Steps(c.tapsBefore);
        const std::size_t presses = Effects("Button_Press.mp3");
        host->runSeconds(c.lockSeconds < 1.5 ? 0.2 : c.lockSeconds - 0.3);
        host->tap(c.next);
        EXPECT_EQ(Effects("Button_Press.mp3"), presses) << "tap " << c.tapsBefore + 1 << " during the lock";
        host->runSeconds(c.lockSeconds);
    }
    host->tap(kWaking);
    EXPECT_TRUE(query::effectivelyVisible(Picture("WV_Stand_Ch.png")));
}

TEST_F(Wakeup_Test, TheSleeperIgnoresTapsWhileTheBlanketSlides)
{
    Tap_Steps(2);
    host->runFrames(6);
    Node* blanket =
        query::findFirst(Root(), [](Node* n) { return query::pictureOf(n).rfind("WV_Blanket_", 0) == 0; });
    ASSERT_TRUE(query::runsAction(blanket));
    host->tap(kSleeper);
    EXPECT_EQ(Effects("WB_Character_Wonder_Boy.mp3"), 0u);
    Wait_Hint(WV_Hand);
    host->tap(kSleeper);
    EXPECT_EQ(Effects("WB_Character_Wonder_Boy.mp3"), 1u);
}

TEST_F(Wakeup_Test, TheLastTapShowsNoHintAndPushesTheHubFiveSecondsAfterTheStory)
{
    Tap_Steps(4);
    Wait_Hint(WV_Hand);
    host->tap(kWaking);
    ASSERT_TRUE(Wait_Until([] { return Introduction; }, 6));
    EXPECT_EQ(WV_THINK->currentText(), "HURRAYY!!! \n It’s Camping Day");
    ASSERT_TRUE(Wait_Until([] { return !Introduction; }, 5));
    EXPECT_FALSE(Hand_Showing(WV_Hand));
    // 3 s open, the close, 1 s, then the centre particle and 5 s before the push.
    host->runSeconds(4.5);
    EXPECT_EQ(query::visibleSceneClass(), "Wakeup_View");
    host->runSeconds(1);
    EXPECT_EQ(query::visibleSceneClass(), "Day_Activity");
    EXPECT_EQ(host->director()->getSceneStackSize(), 2u);
}

TEST_F(Wakeup_Test, OnceAwakeTheBoysShutEyesAreGone)
{
    Tap_Steps(4);
    Node* shutEyes = Picture("WV_Wakeup_Character_Blink.png");
    ASSERT_NE(shutEyes, nullptr);
    host->runSeconds(3);
    EXPECT_FALSE(shutEyes->isVisible());
    EXPECT_FALSE(query::runsAction(shutEyes)) << "it no longer blinks over the open eyes";
}

TEST_F(Wakeup_Test, ClosingTheLastStoryEarlyPlaysItsCloseOnce)
{
    Tap_Steps(4);
    Wait_Hint(WV_Hand);
    host->tap(kWaking);
    const std::size_t before = Effects("PanelOut.mp3");
    Close_Story(WV_THINK);
    host->runSeconds(5);
    EXPECT_EQ(Effects("PanelOut.mp3"), before + 1) << "the scene's own close after the child's does nothing";
    EXPECT_FALSE(Introduction);
}

// In the seconds before the hub is pushed, the child leaves the level: the wake-up scene, leaving,
// no longer pushes the hub over the screen the child went to.
struct Way_Out {
    bool home;  // settings then Home, else the level button then Yes
    const char* screen;
};

class Wakeup_Leaving : public Wakeup_Test, public ::testing::WithParamInterface<Way_Out> {};

TEST_P(Wakeup_Leaving, JustBeforeTheHubIsPushedLeavesForGood)
{
    const Way_Out way = GetParam();
    Tap_Steps(4);
    Wait_Hint(WV_Hand);
    host->tap(kWaking);
    ASSERT_TRUE(Wait_Until([&] { return Effects("Phase_complete.mp3") == 1; }, 15));
    host->runSeconds(2.9);  // 2.1 s before the push: the screen change starts before it
    Setting_Panel* panel = WV_STN;
    host->tap(Centre(way.home ? panel->settingButton() : panel->levelButton()));
    host->runSeconds(0.65);
    host->audio().clear();
    host->tap(Centre(way.home ? static_cast<Node*>(panel->homeButton()) : static_cast<Node*>(panel->yesItem())));
    host->runSeconds(4);
    EXPECT_EQ(query::visibleSceneClass(), way.screen);
    EXPECT_EQ(host->director()->getSceneStackSize(), 1u) << "no hub pushed over it";
    std::vector<std::string> music;
    for (const AudioEvent& event : host->audio().events())
        if (event.kind == AudioEvent::Kind::PlayMusic) music.push_back(event.file);
    EXPECT_EQ(music, std::vector<std::string>{"MainScreen_Music.mp3"}) << "the refused hub restarted no music";
    // The level-select screen tells no story: no bubble of a hub that never showed blocks it.
    if (!way.home) {
        EXPECT_FALSE(Introduction);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, Wakeup_Leaving,
                         ::testing::Values(Way_Out{false, "LevelScreen"}, Way_Out{true, "MainScreen"}),
                         [](const ::testing::TestParamInfo<Way_Out>& way) {
                             return std::string(way.param.home ? "SettingsHome" : "LevelButtonYes");
                         });

} // namespace
