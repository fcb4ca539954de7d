// Many callbacks from several Java threads while the main thread registers,
// unregisters, destroys listeners and delivers; meant to be run under the
// thread sanitizer as well.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "game/bridge/QuorvexCallbacks.h"

#include "tests/bridge/jvm_fixture.h"
#include "tests/bridge/recording_listeners.h"

namespace tf::test {
namespace {

using CallbackStormTest = JvmTest;

// Exit handlers run in the reverse order of their registration. This one is registered before the
// game's callback queue first exists, so it runs after anything the queue registers at exit: when
// asked, it sends callbacks as a host thread would at that moment.
std::atomic<bool> sendAtExit{false};
const int kSendAtExitRegistered = std::atexit([] {
    if (!sendAtExit) return;
    for (int i = 0; i < 100; ++i) QuorvexCallbacks::record(QuorvexCallbacks::Kind::Interstitial, 4);
});

TEST_F(CallbackStormTest, CallbacksFromManyJavaThreadsOnlyReachLiveListenersOnTheMainThread)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 250;
    ASSERT_TRUE(startSending("QuorVexOnUserEarnedReward", kThreads, kEach));
    ASSERT_TRUE(startSending("QuorVexOnRewardADLoaded", kThreads, kEach));
    ASSERT_TRUE(startSending("cppInterstitialAdClosed", kThreads, kEach));

    int delivered = 0;
    CountingInterstitialListener interstitial;
    for (int round = 0; round < 60; ++round) {
        auto scene = std::make_unique<CountingRewardListener>();
        Quorvex::setRewardListener(scene.get());
        Quorvex::setInterstitialListener(round % 2 ? &interstitial : nullptr);
        host_->runFrames(1);
        delivered += scene->slots[0] + scene->slots[2];
        if (round % 3 == 0) Quorvex::removeRewardListener();
        scene.reset();
        Unlock_Item = false;
    }
    JniHelper::callStaticVoidMethod(kSender, "await", "()V");
    CountingRewardListener last;
    Quorvex::setRewardListener(&last);
    Quorvex::setInterstitialListener(&interstitial);
    host_->runFrames(1);
    delivered += last.slots[0] + last.slots[2];

    EXPECT_LE(delivered, 2 * kThreads * kEach);
    EXPECT_LE(interstitial.slots[4], kThreads * kEach);
    EXPECT_EQ(interstitial.slots[0] + interstitial.slots[1] + interstitial.slots[2] + interstitial.slots[3], 0);
}

TEST_F(CallbackStormTest, CallbacksPastTheCapAreDroppedWithOneWarningInsteadOfGrowingWithoutLimit)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 20000;
    CountingInterstitialListener interstitial;
    Quorvex::setInterstitialListener(&interstitial);
    ASSERT_TRUE(startSending("cppInterstitialAdClosed", kThreads, kEach));
    JniHelper::callStaticVoidMethod(kSender, "await", "()V");

    std::vector<std::string> warnings;
    setLogSink([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Warning) warnings.push_back(text);
    });
    host_->runFrames(2);
    setLogSink({});
    EXPECT_EQ(interstitial.slots[4], 1024) << "the callbacks that waited, up to the cap, are all delivered";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(std::to_string(kThreads * kEach - 1024)), std::string::npos) << warnings[0];

    ASSERT_TRUE(sendFromJavaThread("cppInterstitialAdClosed"));
    host_->runFrames(1);
    EXPECT_EQ(interstitial.slots[4], 1025) << "the queue takes callbacks again once it is emptied";
}

TEST_F(CallbackStormTest, CallbacksStillArrivingWhileTheProgramExitsDoNotCrashIt)
{
    // The child runs the test again from the start, with a VM of its own, and ends by exit() in the
    // middle of it: what the test harness holds then is no leak of the game's.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    EXPECT_EXIT(
        {
            // Callbacks from Java threads have come and gone; the queue is empty when the program exits.
            startSending("cppInterstitialAdClosed", 4, 2000);
            JniHelper::callStaticVoidMethod(kSender, "await", "()V");
            host_->runFrames(1);
            host_.reset();
            sendAtExit = kSendAtExitRegistered == 0;
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace tf::test
