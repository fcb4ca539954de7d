// The endings: the time-up popup with its video and close buttons, the
// revive, game over, and the bot's win.
#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "engine/store/key_value_store.h"
#include "game/app/Globals.h"
#include "game/furniture/Setting_Panel.h"
#include "game/levels/fishing/FIshCathching_View.h"
#include "tests/fishing/fishing_fixture.h"
#include "tools/autoplay/fishing_aim.h"

using namespace tf;

// Lets the fishing countdown run out and follows what comes next: game over through the close
// button, a revive through the video button, or a win. The tests tap the centre of the popup's
// buttons and advance the host until a state is reached, then read the globals FISH_POPUP_OPEN and
// FISHING_DONE. The video button's tag tells whether a video is being asked for: 1 while it is, -1
// when the button can be used. In the last two tests the bot chooses the taps.
class FishingEnd : public FishingLevel {
protected:
    Vec2 Close() const { return query::worldPoint(closeButton(), {0.5f, 0.5f}); }
    Vec2 Video() const { return query::worldPoint(videoButton(), {0.5f, 0.5f}); }
    bool Game_Over() { return Wait_Until([] { return FCV_STN->isGameOverOpen(); }, 10); }
};

TEST_F(FishingEnd, TimeUpShortOfTheTargetThenCloseIsGameOver)
{
    Start_Game();
    Park_Swimmers();
    ASSERT_TRUE(Wait_Time_Up());
    EXPECT_EQ(Time_Label(), "0");
    // The popup holds the countdown and the water.
    host->runSeconds(3);
    Tap({100, 150});
    EXPECT_FALSE(scene()->rodBusy());
    EXPECT_EQ(Effects("Ripple_SFX.mp3"), 0u);
    EXPECT_EQ(FISH_POPUP_OPEN, 1);

    Tap(Close());
    ASSERT_TRUE(Game_Over());
    EXPECT_EQ(FISHING_DONE, 0);
    EXPECT_EQ(FISH_POPUP_OPEN, 0);
    EXPECT_EQ(FCV_THINK->currentText(), "Let’ try again");
}

TEST_F(FishingEnd, AVideoThatBringsNoRewardLeavesThePopupUsable)
{
    Start_Game();
    Park_Swimmers();
    ASSERT_TRUE(Wait_Time_Up());
    // Left without its reward: the buttons work again at once.
    Tap(Video());
    EXPECT_EQ(videoButton()->getTag(), 1);
    // The test makes this call itself, in place of a host reporting that the video was closed.
    scene()->onRewardAdClosed();
    EXPECT_EQ(videoButton()->getTag(), -1);

    // No answer at all (no host): while the video is asked for, close waits; then it works again.
    Tap(Video());
    Tap(Close());
    host->runSeconds(1);
    EXPECT_EQ(FISH_POPUP_OPEN, 1);
    // With the second above, about 5.5 s have passed since the video was asked for, and by then
    // the popup must have given up waiting.
    host->runSeconds(4.5);
    EXPECT_EQ(videoButton()->getTag(), -1);
    EXPECT_EQ(scene()->timeLeft(), 0);
    Tap(Close());
    EXPECT_TRUE(Game_Over());
}

TEST_F(FishingEnd, ARevivePaysThirtySecondsOnceAndCloseLaterStillEndsTheGame)
{
    Start_Game();
    Park_Swimmers();
    ASSERT_TRUE(Wait_Time_Up());
    Tap(Video());
    // Setting this flag is how the reward arrives. It is set again two frames later, while the
    // popup is still closing, and the time must then be 30 and not 60.
    Unlock_Item = true;
    host->runFrames(2);
    Unlock_Item = true;
    ASSERT_TRUE(Wait_Until([] { return FISH_POPUP_OPEN == 0; }, 5));
    EXPECT_EQ(scene()->timeLeft(), 30);
    EXPECT_EQ(FISHING_DONE, 0);
    host->runSeconds(3);
    EXPECT_EQ(scene()->timeLeft(), 27);

    // The next time up offers a video again, and close ends the game.
    ASSERT_TRUE(Wait_Time_Up());
    EXPECT_EQ(videoButton()->getTag(), -1);
    Tap(Close());
    EXPECT_TRUE(Game_Over());
}

TEST_F(FishingEnd, TheBotWinsWhenTimeRunsOutNotWhenTheTargetIsReached)
{
    Start_Game();
    bool reachedEarly = false;
    // Stops after 300 s of frames, so a bot that gets stuck fails the checks below instead of
    // hanging.
    while (!FCV_STN->isResultPopupOpen() && host->frame() < 60 * 300) {
        if (scene() && scene()->score() >= FIshCathching_View::kTarget && scene()->timeLeft() > 0) {
            // Without this flag the test could pass even if the target had not been reached with
            // time left, and the check on the next line would not have run.
            reachedEarly = true;
            EXPECT_NE(FISHING_DONE, 1);
        }
        if (auto tap = autoplay::Next_Fishing_Tap(query::visibleScene())) {
            Tap(*tap);
        } else {
            // With no tap to make, time must still move on, or the limit on frames would not be
            // reached.
            host->runFrames(1);
        }
    }
    EXPECT_TRUE(reachedEarly);
    EXPECT_TRUE(FCV_STN->isResultPopupOpen());
    EXPECT_EQ(FISHING_DONE, 1);
    EXPECT_EQ(FCV_THINK->currentText(), "Enjoyed fishing?");
    EXPECT_EQ(host->store().getIntegerForKey("Unlock_8"), 108);
}

TEST_F(FishingEnd, WithNothingToCatchTheBotPressesCloseNeverTheVideo)
{
    Start_Game();
    Park_Swimmers();
    while (!FCV_STN->isGameOverOpen() && host->frame() < 60 * 120) {
        if (auto tap = autoplay::Next_Fishing_Tap(query::visibleScene())) {
            Tap(*tap);
        } else {
            host->runFrames(1);
        }
    }
    EXPECT_TRUE(FCV_STN->isGameOverOpen());
    EXPECT_EQ(videoButton()->getTag(), -1);
    // One press sound for the whole run: close was pressed once and no other button sounded.
    EXPECT_EQ(Effects("Button_Press.mp3"), 1u);
}
