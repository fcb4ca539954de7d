// The SDK's callbacks, sent from Java threads, reach the game's listeners on
// the main thread at the next frame, and never a listener that has gone.
#include <gtest/gtest.h>

#include <vector>

#include "game/bridge/BridgeClass.h"
#include "tests/bridge/jvm_fixture.h"
#include "tests/bridge/recording_listeners.h"

namespace tf::test {
namespace {

using CallbacksTest = JvmTest;

// The tests send named callbacks from Java threads, or start a pretend ad, and then run frames on
// the headless host, because a callback waits in a queue until a frame delivers it.
// sendFromJavaThread waits for its thread to end, so a slot still at zero afterwards means the
// callback is queued, not late. Results show up in the counting listeners' slots and in the global
// Unlock_Item. The fixture clears registrations, queued callbacks and Unlock_Item before each
// test, so a test starts with no listener.
TEST_F(CallbacksTest, EveryExportedCallbackReachesItsListenerSlotAtTheNextFrame)
{
    CountingRewardListener reward;
    CountingBannerListener banner;
    CountingInterstitialListener interstitial;
    CountingRectangleListener rectangle;
    Quorvex::setRewardListener(&reward);
    Quorvex::setBannerListener(&banner);
    Quorvex::setInterstitialListener(&interstitial);
    Quorvex::setRectangleListener(&rectangle);

    struct Case {
        const char* callback;
        const int* slot;
    };
    // Each row holds the address of a counter, not its value, so the same row can be read before
    // and after the frame.
    const std::vector<Case> cases = {
        {"QuorVexOnRewardADLoaded", &reward.slots[0]},
        {"QuorVexOnRewardAdFailedToLoad", &reward.slots[1]},
        {"QuorVexOnUserEarnedReward", &reward.slots[2]},
        {"QuorVexOnRewardAdClosed", &reward.slots[3]},
        {"cppBannerADLoaded", &banner.slots[0]},
        {"cppAdFailedToLoad", &banner.slots[1]},
        {"cppAdClicked", &banner.slots[2]},
        {"cppInterstitialAdLoaded", &interstitial.slots[0]},
        {"cppInterstitialFailedToLoad", &interstitial.slots[1]},
        {"cppInterstitialAdClicked", &interstitial.slots[2]},
        {"cppInterstitialAdOpened", &interstitial.slots[3]},
        {"cppInterstitialAdClosed", &interstitial.slots[4]},
        {"cppRectangleAdLoaded", &rectangle.slots[0]},
        {"cppRectangleAdFailedToLoad", &rectangle.slots[1]},
        {"cppRectangleAdClicked", &rectangle.slots[2]},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(sendFromJavaThread(c.callback)) << c.callback;
        EXPECT_EQ(*c.slot, 0) << c.callback << " must wait for the main thread";
        host_->runFrames(1);
        EXPECT_EQ(*c.slot, 1) << c.callback;
    }
    // The loop looks at one slot per callback, so a stray hit on another slot could go unseen
    // there. The sum over all 4 + 3 + 5 + 3 = 15 slots must equal the 15 callbacks sent, which
    // rules out such extras.
    int total = 0;
    for (auto* slots : {banner.slots.data(), rectangle.slots.data()})
        for (int i = 0; i < 3; ++i) total += slots[i];
    for (int count : reward.slots) total += count;
    for (int count : interstitial.slots) total += count;
    EXPECT_EQ(total, 15) << "each callback reached exactly one slot";
}

TEST_F(CallbacksTest, EarnedRewardSetsUnlockItemOnlyThroughTheListenerRegisteredAtDelivery)
{
    CountingRewardListener scene;
    Quorvex::setRewardListener(&scene);
    ASSERT_TRUE(sendFromJavaThread("QuorVexOnUserEarnedReward"));
    EXPECT_FALSE(Unlock_Item);
    host_->runFrames(1);
    EXPECT_EQ(scene.slots[2], 1);
    EXPECT_TRUE(Unlock_Item);
}

TEST_F(CallbacksTest, ListenerDestroyedBeforeDeliveryIsNeverTouched)
{
    struct Case {
        const char* what;
        bool unregisterFirst;
    };
    // In the second case nothing unregisters the listener, so destroying it must itself clear the
    // global pointer.
    for (Case c : {Case{"removed, then deleted", true}, Case{"deleted while registered", false}}) {
        auto* scene = new CountingRewardListener;
        Quorvex::setRewardListener(scene);
        ASSERT_TRUE(sendFromJavaThread("QuorVexOnUserEarnedReward"));
        if (c.unregisterFirst) Quorvex::removeRewardListener();
        delete scene;
        EXPECT_EQ(rewardListener.load(), nullptr) << c.what;
        // The reward sent before the delete is still due when these frames run. The deleted
        // object's slots can't be read, so Unlock_Item, which onUserEarnedReward sets, is the
        // witness that it was not called.
        host_->runFrames(2);
        EXPECT_FALSE(Unlock_Item) << c.what;
    }
}

TEST_F(CallbacksTest, SecondRewardListenerReplacesTheFirst)
{
    CountingRewardListener first, second;
    Quorvex::setRewardListener(&first);
    Quorvex::setRewardListener(&second);
    ASSERT_TRUE(sendFromJavaThread("QuorVexOnUserEarnedReward"));
    host_->runFrames(1);
    EXPECT_EQ(first.slots[2], 0);
    EXPECT_EQ(second.slots[2], 1);
}

TEST_F(CallbacksTest, RewardWithNoListenerChangesNothing)
{
    ASSERT_TRUE(sendFromJavaThread("QuorVexOnUserEarnedReward"));
    host_->runFrames(1);
    EXPECT_FALSE(Unlock_Item);
    CountingRewardListener late;
    Quorvex::setRewardListener(&late);
    // The earlier frame already used up the reward while nobody was registered, so this one has
    // nothing to hand over.
    host_->runFrames(1);
    EXPECT_EQ(late.slots[2], 0) << "a reward is not kept for a listener that comes later";
}

TEST_F(CallbacksTest, RegisteringARewardListenerForgetsAnOldReward)
{
    CountingRewardListener leaving, arriving;
    Quorvex::setRewardListener(&leaving);
    ASSERT_TRUE(sendFromJavaThread("QuorVexOnUserEarnedReward"));
    ASSERT_TRUE(sendFromJavaThread("QuorVexOnRewardADLoaded"));
    // Set by hand as a reward left over from before, while two callbacks are still queued.
    // Registering the next listener must clear the flag and drop both callbacks, so neither
    // listener counts anything.
    Unlock_Item = true;
    Quorvex::setRewardListener(&arriving);
    EXPECT_FALSE(Unlock_Item);
    host_->runFrames(1);
    EXPECT_EQ(leaving.slots, (std::array<int, 4>{}));
    EXPECT_EQ(arriving.slots, (std::array<int, 4>{}));
    EXPECT_FALSE(Unlock_Item);
}

TEST_F(CallbacksTest, PretendRewardedVideoReportsLoadThenRewardCountedInFrames)
{
    setJavaProperty("tumblefern.ad.rewardFrames", "30");
    CountingRewardListener scene;
    Quorvex::setRewardListener(&scene);
    BridgeClass::Show_Reward_Ad();
    EXPECT_EQ(sdkShowing(), "reward-video");
    host_->runFrames(1);
    EXPECT_EQ(scene.slots, (std::array<int, 4>{1, 0, 0, 0}));
    // With a setting of 30, the load arrives on frame 1, there is still no reward after 1 + 29 =
    // 30 frames, and frame 31 delivers it.
    host_->runFrames(29);
    EXPECT_EQ(scene.slots[2], 0);
    EXPECT_FALSE(Unlock_Item);
    host_->runFrames(1);
    EXPECT_EQ(scene.slots, (std::array<int, 4>{1, 0, 1, 0}));
    EXPECT_TRUE(Unlock_Item);
    EXPECT_EQ(sdkShowing(), "");
    // System properties belong to the one VM the tests share, so a value left here would change
    // later tests.
    clearJavaProperty("tumblefern.ad.rewardFrames");
}

TEST_F(CallbacksTest, PretendInterstitialOpensAndClosesThroughTheCallbacks)
{
    setJavaProperty("tumblefern.ad.interstitialFrames", "10");
    CountingInterstitialListener listener;
    Quorvex::setInterstitialListener(&listener);
    // Show_Admob_FullAd only reaches the SDK while this flag is set.
    IS_FULL_AD = true;
    BridgeClass::Show_Admob_FullAd();
    EXPECT_EQ(sdkShowing(), "interstitial");
    host_->runFrames(1);
    EXPECT_EQ(listener.slots, (std::array<int, 5>{0, 0, 0, 1, 0}));
    // With a setting of 10, the ad opens on frame 1, is still open after 1 + 9 = 10 frames and
    // closes on frame 11.
    host_->runFrames(9);
    EXPECT_EQ(listener.slots[4], 0);
    host_->runFrames(1);
    EXPECT_EQ(listener.slots, (std::array<int, 5>{0, 0, 0, 1, 1}));
    EXPECT_EQ(sdkShowing(), "");
    clearJavaProperty("tumblefern.ad.interstitialFrames");
}

} // namespace
} // namespace tf::test
