// Listeners of every kind that count how often each operation was called.
#pragma once

#include <array>

#include "game/app/Globals.h"
#include "game/bridge/Quorvex.h"

namespace tf::test {

// The listeners turn each callback into a count in a numbered slot, which tests read after running
// frames. The counters are plain integers without a lock, so callbacks and reads must happen on
// the same thread. The reward listener also sets Unlock_Item, an effect that can still be checked
// once the listener is gone.
struct CountingRewardListener final : RewardListener {
    // The braces matter: without them a local listener's counts would start with indeterminate
    // values.
    std::array<int, 4> slots{};
    void onRewardAdLoaded() override { ++slots[0]; }
    void onRewardAdFailedToLoad() override { ++slots[1]; }
    void onUserEarnedReward() override
    {
        ++slots[2];
        Unlock_Item = true;
    }
    void onRewardAdClosed() override { ++slots[3]; }
};

struct CountingBannerListener final : BannerListener {
    std::array<int, 3> slots{};
    void onBannerAdLoaded() override { ++slots[0]; }
    void onBannerAdFailedToLoad() override { ++slots[1]; }
    void onBannerAdClicked() override { ++slots[2]; }
};

struct CountingInterstitialListener final : InterstitialListener {
    // Tests refer to slots by number, such as 3 for opened and 4 for closed, so changing the order
    // here means changing them as well.
    std::array<int, 5> slots{};
    void onInterstitialAdLoaded() override { ++slots[0]; }
    void onInterstitialAdFailedToLoad() override { ++slots[1]; }
    void onInterstitialAdClicked() override { ++slots[2]; }
    void onInterstitialAdOpened() override { ++slots[3]; }
    void onInterstitialAdClosed() override { ++slots[4]; }
};

struct CountingRectangleListener final : RectangleListener {
    std::array<int, 3> slots{};
    void onRectangleAdLoaded() override { ++slots[0]; }
    void onRectangleAdFailedToLoad() override { ++slots[1]; }
    void onRectangleAdClicked() override { ++slots[2]; }
};

} // namespace tf::test
