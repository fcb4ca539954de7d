// The morning hub: the order washbasin, curtain, towel, and the drying.
#include <gtest/gtest.h>

#include "engine/query/scene_query.h"
#include "engine/media/progress_timer.h"
#include "engine/media/sprite.h"
#include "engine/store/key_value_store.h"
#include "engine/director/director.h"
#include "engine/media/widget.h"
#include "game/app/Globals.h"
#include "game/furniture/Hand_Indication.h"
#include "game/furniture/Setting_Panel.h"
#include "game/levels/morning/Day_Activity.h"
#include "tests/morning/morning_fixture.h"

using namespace tf;

namespace {

// Fixed points to tap, used for the two targets that the tests do not look up by picture.
constexpr Vec2 kCurtain{254, 443};
constexpr Vec2 kWashbasin{954, 323};

// Runs the hub as the first scene and offers the long way to the drying as one call. A drop's tag
// tells its state: -1 is wet and 1 is dry.
class Hub_Test : public Morning_Test {
protected:
    void SetUp() override { Run(Day_Activity::createScene()); }
    // Through the tooth brushing and the bath, up to the towel on its plate.
    void Reach_Towel()
    {
        // The order is the hub's own: the curtain to the bath does not answer until the washbasin
        // is done.
        Play_Hub_To_Washbasin();
        Play_Washbasin();
        Play_Hub_To_Bath();
        Play_Bath();
        Wait_Hint(DA_Hand);
        Node* hub = query::firstByClass(Root(), "Day_Activity");
        // The hint alone is not enough; the hub may still be running an action, so the towel is
        // left alone until that has ended.
        Wait_Until([&] { return !query::runsAction(hub); }, 4);
    }
    std::vector<Node*> Drops() const { return query::byPicture(Root(), "BTHV_Drop.png"); }
    int Dry_Drops() const
    {
        int dry = 0;
        for (Node* drop : Drops()) dry += drop->getTag() == 1;
        return dry;
    }
};

TEST_F(Hub_Test, TheCurtainDoesNothingBeforeTheWashbasinNorDuringItsSequence)
{
    Close_Story(DA_THINK);
    host->tap(kCurtain);
    host->runSeconds(1);
    // Neither the sound nor a change of picture: the tap has no effect at all while the washbasin
    // is still to do.
    EXPECT_EQ(Effects("open_curtain.mp3"), 0u);
    EXPECT_NE(Picture("DA_Curtain_1.png"), nullptr);

    host->tap(kWashbasin);
    // No frame runs between the two taps, so the curtain is tried right as the washbasin's
    // sequence begins. The one button sound counted below is the washbasin's.
    host->tap(kCurtain);
    EXPECT_EQ(Effects("open_curtain.mp3"), 0u);
    EXPECT_EQ(Effects("Button_Press.mp3"), 1u);
}

TEST_F(Hub_Test, EachDropCountsOnceAndThirteenFillTheBarTo100Point1)
{
    Reach_Towel();
    const std::vector<Node*> drops = Drops();
    ASSERT_EQ(drops.size(), 13u);
    const Vec2 towel = Centre(Picture("DA_Towel_Thumb.png"));
    host->touchDown(towel);
    host->runFrames(1);

    // Two drops within 0.1 s: only the first goes; the same drop again adds nothing.
    host->touchMove(Centre(drops[0]));
    host->runFrames(1);
    host->touchMove(Centre(drops[1]));
    host->runFrames(1);
    EXPECT_EQ(Dry_Drops(), 1);
    // 8 frames are about 0.13 s, past the 0.1 s pause between drops. What keeps the count at 1
    // below is therefore that the drop is already dry, not the pause.
    host->runFrames(8);
    // Another point on the same drop, so that the towel really moves over it again.
    host->touchMove(query::worldBox(drops[0]).origin + Vec2(30, 40));
    host->runFrames(8);
    EXPECT_EQ(Dry_Drops(), 1);
    EXPECT_NEAR(Bar()->getPercentage(), 7.7f, 1e-4);

    for (Node* drop : drops)
        for (int frame = 0; frame < 20 && drop->getTag() == -1; ++frame) {
            // Shifts by one unit every other frame so that each move differs from the last. The
            // towel stays on a drop until its tag changes, for 20 frames at most, as the pause may
            // still be running when it arrives.
            host->touchMove(Centre(drop) + Vec2(static_cast<float>(frame % 2), 0));
            host->runFrames(1);
        }
    host->runFrames(7);
    EXPECT_EQ(Dry_Drops(), 13);
    // 13 drops at 7.7 each make 100.1. The bar is allowed to pass 100 here and reads exactly 100
    // once the result popup is open.
    EXPECT_NEAR(Bar()->getPercentage(), 100.1f, 1e-3);
    Lift(towel);

    // DA_STN is tested first because it is a global pointer that may be null.
    ASSERT_TRUE(Wait_Until([] { return DA_STN && DA_STN->isResultPopupOpen(); }, 10));
    EXPECT_EQ(Bar()->getPercentage(), 100);
    EXPECT_EQ(host->store().getIntegerForKey("Unlock_2", 0), 102);
}

TEST_F(Hub_Test, LiftingTheTowelSendsItHomeAndKeepsTheDropsDried)
{
    Reach_Towel();
    const std::vector<Node*> drops = Drops();
    Sprite* towel = static_cast<Sprite*>(Picture("DA_Towel_Thumb.png"));
    const Vec2 home = towel->getPosition();
    host->touchDown(Centre(towel));
    host->runFrames(1);
    for (int i = 0; i < 3; ++i)
        for (int frame = 0; frame < 20 && drops[i]->getTag() == -1; ++frame) {
            host->touchMove(Centre(drops[i]) + Vec2(static_cast<float>(frame % 2), 0));
            host->runFrames(1);
        }
    host->runFrames(7);
    Lift(Centre(towel));
    host->runSeconds(0.25);
    EXPECT_EQ(towel->getPosition(), home);
    EXPECT_EQ(towel->getPictureName(), "DA_Towel_Thumb.png");
    EXPECT_EQ(Dry_Drops(), 3);
    // Three drops at 7.7 each; the lift takes nothing away.
    EXPECT_NEAR(Bar()->getPercentage(), 23.1f, 1e-3);
    EXPECT_EQ(Bar()->getParent()->getName(), "OPEN");
    Wait_Hint(DA_Hand, 3);

    host->touchDown(Centre(towel));
    host->runFrames(1);
    EXPECT_EQ(Bar()->getParent()->getName(), "OPEN") << "the second pick-up does not toggle the panel";
    // The towel has one picture on the plate and another in the hand, so the picture shows whether
    // the pick-up took.
    EXPECT_EQ(towel->getPictureName(), "DA_Towel_Use.png");
}

TEST_F(Hub_Test, TheTowelStaysOnItsPlateOnceTheBoyIsDry)
{
    Reach_Towel();
    Sprite* towel = static_cast<Sprite*>(Picture("DA_Towel_Thumb.png"));
    ASSERT_NE(towel, nullptr);
    Play_Towel();
    ASSERT_EQ(Dry_Drops(), 13);
    host->runSeconds(1);  // home again, the plate still waits
    // Counted before the taps and compared afterwards, because the play up to here has already
    // made button sounds.
    const std::size_t presses = Effects("Button_Press.mp3");
    for (int i = 0; i < 4; ++i) {
        host->tap(Centre(towel));
        host->runSeconds(0.4);
    }
    EXPECT_EQ(Effects("Button_Press.mp3"), presses) << "the towel is not picked up again";
    EXPECT_EQ(towel->getPictureName(), "DA_Towel_Thumb.png");
    host->runSeconds(3);
    EXPECT_FALSE(Hand_Showing(DA_Hand)) << "no drag hint after the drying";
}

// The settings popup opened in the moment before a pushed scene covers the hub: when that scene
// pops, the popup is there and its buttons answer, and the hub goes on.
TEST_F(Hub_Test, ASettingsPopupOpenedJustBeforeAPushAnswersAfterThePop)
{
    Close_Story(DA_THINK);
    host->tap(Wait_Hint(DA_Hand));
    // Follows the tap on the hint without a frame in between, so the popup opens while the push of
    // the washbasin scene is already under way.
    host->tap(Centre(DA_STN->settingButton()));
    ASSERT_TRUE(Wait_Until([] { return query::visibleSceneClass() == "Washbasin_View"; }, 3));
    // The flag is global and shared by the scenes. It has to be down while the hub is covered and
    // up again once the hub returns with its popup still open.
    EXPECT_FALSE(PopupOpen) << "the tooth brushing is not blocked by the hub's popup";
    host->runSeconds(1);
    // Pops the scene by hand; the tooth brushing itself does not matter here.
    host->director()->popScene();
    host->runFrames(2);
    ASSERT_TRUE(DA_STN->isSettingPopupOpen());
    EXPECT_TRUE(PopupOpen);
    host->runSeconds(1);
    host->tap(Centre(DA_STN->closeButton()));
    host->runSeconds(1);
    EXPECT_FALSE(DA_STN->isSettingPopupOpen());
    EXPECT_FALSE(PopupOpen);
    Wait_Hint(DA_Hand, 5);
    host->tap(kCurtain);
    // Accepts either sign that the curtain took the tap: its closed picture is gone, which counts
    // as 1, or the picture is still there with tag 1.
    EXPECT_EQ(Picture("DA_Curtain_1.png") ? Picture("DA_Curtain_1.png")->getTag() : 1, 1) << "the hub answers";
}

} // namespace
