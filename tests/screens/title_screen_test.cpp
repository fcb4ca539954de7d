/*
 * Follows the title screen from its entrance to its exits: the story told on a first visit, the
 * quicker entrance later, the play button, the back key's popup and the privacy button. Which
 * entrance runs depends on a flag in the host's store, so tests of a later visit set it before
 * they create the scene. Most checks come in pairs of moments on either side of an expected
 * change, which makes the run times between them part of what is tested.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/input/events.h"
#include "engine/media/label.h"
#include "engine/media/skeleton_animation.h"
#include "engine/media/menu.h"
#include "engine/media/sprite.h"
#include "engine/media/widget.h"
#include "engine/services/page_opener.h"
#include "game/app/Globals.h"
#include "game/furniture/Grown_Up_Gate.h"
#include "game/furniture/Setting_Panel.h"
#include "game/furniture/Thought_popup.h"
#include "game/screens/MainScreen.h"
#include "tests/screens/screen_test_support.h"

namespace tf::test {
namespace {

// Compared whole with the label's string, so the spaces around the line breaks and the double
// space in the second line matter.
const char* const kFirstText = "It\u2019s Wubo\u2019s \n most  adventurous \n Camping Day\u2026";
const char* const kSecondText = "let\u2019s have \n some Fun together";

class TitleScreenTest : public ScreenTest {
protected:
    // Call this before MainScreen::createScene, because the flag is consulted while the scene is
    // being made.
    void laterVisit() { host.store().setBoolForKey("Mainscreen_First_Effect", true); }
    Node* title() const { return query::firstByPicture(query::visibleScene(), "MS_Title.png"); }
    Node* play() const { return query::firstByPicture(query::visibleScene(), "MS_Play.png"); }
    // A point on the dimmed background, clear of the story hero and his bubble.
    Vec2 backgroundPoint(const Thought_popup* popup) const
    {
        const Rect hero = query::worldBox(popup->character());
        const Rect bubble = query::worldBox(popup->bubble());
        // The first candidate outside both boxes wins. If all four are covered, ADD_FAILURE marks
        // the test as failed but does not leave the function, so a point still has to be returned.
        for (Vec2 p : {Vec2(1050, 590), Vec2(1050, 100), Vec2(600, 60), Vec2(900, 300)}) {
            if (!hero.containsPoint(p) && !bubble.containsPoint(p)) return p;
        }
        ADD_FAILURE() << "no free background point";
        return {};
    }
};

TEST_F(TitleScreenTest, FirstVisitTellsTheTwoOpeningTextsAndEntersOnlyAfterThePopupCloses)
{
    start(MainScreen::createScene());
    ASSERT_NE(MS_THINK, nullptr);
    host.runSeconds(1.5);
    EXPECT_EQ(MS_THINK->label()->getString(), kFirstText);
    host.runSeconds(3.0);
    EXPECT_EQ(MS_THINK->label()->getString(), kSecondText);

    // By now 10.5 s have passed and both texts have been shown, yet the title is still hidden:
    // time alone does not close the story, the tap below does.
    host.runSeconds(6.0);
    EXPECT_FALSE(title()->isVisible());
    EXPECT_FLOAT_EQ(play()->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(play()->getScaleY(), 0.0f);
    EXPECT_EQ(host.audio().countEffects("PanelIn.mp3"), 0u);

    host.tap(backgroundPoint(MS_THINK));
    host.runSeconds(1.2);
    EXPECT_FALSE(Introduction);
    EXPECT_TRUE(title()->isVisible());
    host.runSeconds(2.5);
    // The tolerance admits scales from about 0.6 to 0.7, so the button need not be exactly at 0.65
    // at this moment.
    EXPECT_NEAR(play()->getScaleX(), 0.65f, 0.051f);
    EXPECT_NEAR(play()->getScaleY(), 0.65f, 0.051f);
    EXPECT_FLOAT_EQ(MS_STN->settingButton()->getScaleX(), Item_Scale);
    EXPECT_FLOAT_EQ(MS_STN->settingButton()->getScaleY(), Item_Scale);
    EXPECT_TRUE(host.store().getBoolForKey("Mainscreen_First_Effect"));
}

TEST_F(TitleScreenTest, LaterVisitsSkipTheStoryAndEnterAfterHalfASecond)
{
    laterVisit();
    start(MainScreen::createScene());
    EXPECT_EQ(query::firstByClass(query::visibleScene(), "Thought_popup"), nullptr);
    // The checks at 0.45 s and 0.55 s enclose the half second after which the title appears.
    host.runSeconds(0.45);
    EXPECT_FALSE(title()->isVisible());
    host.runSeconds(0.1);
    EXPECT_TRUE(title()->isVisible());
    EXPECT_EQ(host.audio().countEffects("PanelIn.mp3"), 1u);
}

TEST_F(TitleScreenTest, ASecondTapOnPlayDoesNothing)
{
    laterVisit();
    start(MainScreen::createScene());
    host.runSeconds(3);
    tapNode(play());
    host.runFrames(3);
    tapNode(play());
    host.runFrames(3);
    EXPECT_EQ(host.audio().countEffects("Sparkle.mp3"), 1u);
    EXPECT_EQ(play()->getTag(), 1);
    EXPECT_TRUE(runUntilScreen("LevelScreen", 3.5));
    // Counted again after the screen change, so a second sound that only came late would be caught
    // too.
    EXPECT_EQ(host.audio().countEffects("Sparkle.mp3"), 1u);
    EXPECT_EQ(host.director()->getSceneStackSize(), 1u);
}

TEST_F(TitleScreenTest, TheTwoSecondLockHoldsAlthoughTheScreenFadesInFaster)
{
    laterVisit();
    // The whole launch is needed here: only by way of the loading screen does the title arrive
    // through the 0.5 s fade that is shorter than its lock. The 7 s below cover six of loading and
    // the fade.
    launch();
    ASSERT_TRUE(runUntilScreen("MainScreen", 7));
    // The 0.5 s fade from the loading screen is over; the title's own 2 s are not.
    host.releaseKey(KeyCode::Back);
    host.runFrames(2);
    EXPECT_FALSE(inputOn());
    EXPECT_FALSE(MS_STN->isExitPopupOpen());

    // With the fade's 0.5 s this makes about 2.1 s since the title began to enter, just past its
    // two seconds.
    host.runSeconds(1.6);
    EXPECT_TRUE(inputOn());
    host.releaseKey(KeyCode::Back);
    host.runFrames(2);
    EXPECT_TRUE(MS_STN->isExitPopupOpen());
}

TEST_F(TitleScreenTest, TheBackKeysExitPopupEndsTheApplicationOnYes)
{
    laterVisit();
    start(MainScreen::createScene());
    host.runSeconds(3);
    host.releaseKey(KeyCode::Back);
    host.runSeconds(1);
    ASSERT_TRUE(MS_STN->isExitPopupOpen());
    // The popup alone must not end anything; that waits for the yes.
    EXPECT_FALSE(host.director()->isEnded());
    tapNode(MS_STN->yesItem());
    host.runSeconds(1);
    EXPECT_TRUE(host.director()->isEnded());
}

TEST_F(TitleScreenTest, ThePrivacyButtonAsksTheGrownUpGateAfterItsPressAndLocksInputForASecond)
{
    std::vector<std::string> opened;
    // The opener keeps a reference to the local vector, so it is taken out again at the end of the
    // test, before the vector is destroyed.
    setPageOpener(std::make_unique<Recording_Opener>(opened));
    laterVisit();
    start(MainScreen::createScene());
    host.runSeconds(3);
    Node* privacy = query::firstByPicture(query::visibleScene(), "BT_privacy_policy.png");
    tapNode(privacy);
    // At 0.2 s the input is locked but the gate still closed, at 0.4 s the gate is open, and at
    // 1.1 s the one-second lock is over.
    host.runSeconds(0.2);
    EXPECT_FALSE(inputOn());
    EXPECT_FALSE(screenLayer<MainScreen>()->gate()->isOpen());
    host.runSeconds(0.2);
    EXPECT_TRUE(screenLayer<MainScreen>()->gate()->isOpen());
    EXPECT_TRUE(opened.empty()) << "the page waits for a grown-up";
    host.runSeconds(0.7);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(screen(), "MainScreen");
    setPageOpener(nullptr);
}

} // namespace
} // namespace tf::test
