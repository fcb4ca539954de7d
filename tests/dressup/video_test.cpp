// Locked items and their rewarded videos: the reward goes to the item it was asked for, is
// saved for good, is never lost to a second tap, and a failed video or a reward arriving after
// the scene has gone changes nothing.
#include "engine/media/sprite.h"
#include "engine/nodes/scene.h"
#include "game/app/Globals.h"
#include "game/app/LevelTable.h"
#include "game/bridge/QuorvexCallbacks.h"
#include "game/bridge/RewardListener.h"
#include "game/levels/dressup/Dressup_View.h"
#include "tests/dressup/dressup_fixture.h"

using namespace tf;

namespace {

// What the advertisement SDK reports when its video has been watched to the end (slot 2).
void Sdk_Reports_Reward() { QuorvexCallbacks::record(QuorvexCallbacks::Kind::Reward, 2); }
void Sdk_Reports_Failure() { QuorvexCallbacks::record(QuorvexCallbacks::Kind::Reward, 1); }

} // namespace

TEST_F(DressupLevel, ARewardUnlocksTheItemForGoodAndPutsItOn)
{
    Start();
    Open_Category(1);
    ASSERT_TRUE(Shown_Locked(2)) << "even items start locked";
    EXPECT_FALSE(Shown_Locked(1));
    Tap_Item(2);
    EXPECT_EQ(rewardListener.load(), static_cast<RewardListener*>(scene()));
    EXPECT_EQ(Slot_Alpha("Top_2"), 0);
    EXPECT_FALSE(scene()->categoryDone(1));

    Sdk_Reports_Reward();
    host->runFrames(2);
    EXPECT_EQ(Slot_Alpha("Top_2"), 1);
    EXPECT_FALSE(Shown_Locked(2));
    EXPECT_TRUE(scene()->categoryDone(1));
    EXPECT_TRUE(host->store().getBoolForKey("Dress_Item_Lock_1_2"));
    EXPECT_EQ(rewardListener.load(), nullptr);

    // The level played again shows the item unlocked.
    Restart_Stories();
    Run_First_Scene();
    Start();
    Open_Category(1);
    EXPECT_FALSE(Shown_Locked(2));
    EXPECT_TRUE(Shown_Locked(4));
}

TEST_F(DressupLevel, TheRewardGoesToTheItemTheVideoWasAskedFor)
{
    Start();
    Open_Category(1);
    Tap_Item(2);
    Open_Category(2);
    Sdk_Reports_Reward();
    host->runFrames(2);
    EXPECT_EQ(Slot_Alpha("Top_2"), 1);
    EXPECT_EQ(Slot_Alpha("Bottom_2"), 0);
    EXPECT_TRUE(host->store().getBoolForKey("Dress_Item_Lock_1_2"));
    EXPECT_FALSE(host->store().getBoolForKey("Dress_Item_Lock_2_2"));
    EXPECT_TRUE(Shown_Locked(2)) << "the bottoms' second item is still locked";
    EXPECT_TRUE(scene()->categoryDone(1));
    EXPECT_FALSE(scene()->categoryDone(2));
}

TEST_F(DressupLevel, ARewardArrivingWithATapOnAnotherLockedItemIsNotLost)
{
    Start();
    Open_Category(1);
    Tap_Item(2);
    Sdk_Reports_Reward();
    Tap_Item(4);
    EXPECT_EQ(Slot_Alpha("Top_2"), 1);
    EXPECT_EQ(Slot_Alpha("Top_4"), 0);
    EXPECT_TRUE(host->store().getBoolForKey("Dress_Item_Lock_1_2"));
    EXPECT_FALSE(host->store().getBoolForKey("Dress_Item_Lock_1_4"));
}

TEST_F(DressupLevel, AFailedVideoLeavesTheItemLockedAndTheSceneUsable)
{
    Start();
    Open_Category(1);
    Tap_Item(2);
    Sdk_Reports_Failure();
    host->runFrames(2);
    EXPECT_TRUE(Shown_Locked(2));
    EXPECT_EQ(Slot_Alpha("Top_2"), 0);
    EXPECT_FALSE(scene()->videoPending());
    Tap_Item(1);
    EXPECT_EQ(Slot_Alpha("Top_1"), 1);
    Tap_Item(4);
    EXPECT_TRUE(scene()->videoPending()) << "another locked item may ask again";
    Sdk_Reports_Reward();
    host->runFrames(2);
    EXPECT_EQ(Slot_Alpha("Top_4"), 1);
}

TEST_F(DressupLevel, ARewardArrivingAfterTheSceneHasGoneChangesNothing)
{
    Start();
    Open_Category(1);
    Tap_Item(2);
    Run(Scene::create());
    host->runFrames(2);
    EXPECT_EQ(rewardListener.load(), nullptr);
    Sdk_Reports_Reward();
    host->runFrames(2);
    EXPECT_FALSE(Unlock_Item.load());
    EXPECT_FALSE(host->store().getBoolForKey("Dress_Item_Lock_1_2"));
}
