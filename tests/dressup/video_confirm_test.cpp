// The family-safe dress-up: a locked item asks the child first, in a small popup that shows the
// item; no video is asked for before a yes; the popup is never a trap (its close button and the
// back key close it, the item stays locked and the room works on).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/events.h"
#include "engine/media/sprite.h"
#include "engine/query/scene_query.h"
#include "game/app/Ad_Policy.h"
#include "game/app/Ad_Requests.h"
#include "game/app/Globals.h"
#include "game/bridge/Quorvex.h"
#include "game/furniture/Setting_Panel.h"
#include "game/furniture/Video_Confirm_Popup.h"
#include "game/levels/dressup/Dressup_View.h"
#include "tests/dressup/dressup_fixture.h"

namespace {

class FamilySafeDressup : public DressupLevel {
protected:
    void SetUp() override
    {
        Set_Ad_Setting(Ad_Setting::Family_Safe);
        Set_Ad_Request_Listener([this](const char* kind, double) { asked.push_back(kind); });
        DressupLevel::SetUp();
    }
    void TearDown() override
    {
        Set_Ad_Request_Listener(nullptr);
        Set_Ad_Setting(Ad_Setting::Default);
        DressupLevel::TearDown();
    }
    Video_Confirm_Popup* Popup() const { return scene()->confirmPopup(); }
    // Opens the question for the second top and waits until it has grown in.
    void Ask_For_Top_2()
    {
        Start();
        Open_Category(1);
        Tap_Item(2);
        ASSERT_NE(Popup(), nullptr);
        ASSERT_TRUE(Wait_Until([this] { return Popup()->isSettled(); }, 2));
    }

    std::vector<std::string> asked;
};

TEST_F(FamilySafeDressup, ALockedItemOpensTheQuestionShowingTheItemAndAsksForNoVideo)
{
    Ask_For_Top_2();
    EXPECT_TRUE(PopupOpen) << "the room ignores touches under it";
    EXPECT_EQ(tf::query::pictureOf(Popup()->unlockPicture()), "DV_Top_Thumb_2.png");
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "rewarded_video"), 0);
    EXPECT_EQ(rewardListener.load(), nullptr);
    EXPECT_FALSE(Popup()->watchReady()) << "no video is loaded without a host, nor in the first minute";
    Tap(Popup()->watchButton());
    EXPECT_TRUE(Popup()->isOpen());
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "rewarded_video"), 0);
}

TEST_F(FamilySafeDressup, TheQuestionClosesByItsButtonAndByTheBackKeyAndTheRoomWorksOn)
{
    const char* const ways[] = {"close button", "back key"};
    Start();
    Open_Category(1);
    for (const char* way : ways) {
        Tap_Item(2);
        ASSERT_NE(Popup(), nullptr);
        ASSERT_TRUE(Wait_Until([this] { return Popup()->isSettled(); }, 2)) << way;
        if (way == ways[0]) host->tap(Centre(Popup()->closeButton()));
        else host->releaseKey(tf::KeyCode::Back);
        host->runSeconds(2.5);
        EXPECT_FALSE(Popup()->isOpen()) << way;
        EXPECT_FALSE(PopupOpen) << way;
        EXPECT_FALSE(DV_STN->isExitPopupOpen()) << way << ": the back key was the question's";
        EXPECT_FALSE(scene()->videoPending()) << way;
        EXPECT_TRUE(Shown_Locked(2)) << way;
    }
    Tap_Item(1);
    EXPECT_EQ(Slot_Alpha("Top_1"), 1) << "an unlocked item still dresses the boy";
}

} // namespace
