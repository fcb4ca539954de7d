// What the game hears about its rewarded-video advertisements: the callbacks of
// that kind, handed over on the main thread early in the next frame after
// the host reported them (Quorvex::deliverPendingCallbacks).
//
// The registration (rewardListener) does not own the listener; a listener
// that goes away while still registered clears the registration itself.
#pragma once

#include <atomic>

class RewardListener;
extern std::atomic<RewardListener*> rewardListener;

class RewardListener {
public:
    virtual void onRewardAdLoaded() = 0;
    virtual void onRewardAdFailedToLoad() = 0;
    virtual void onUserEarnedReward() = 0;
    // The player left the video without earning its reward (a listener that does not care ignores it).
    virtual void onRewardAdClosed() {}

protected:
    ~RewardListener()
    {
        RewardListener* self = this;
        rewardListener.compare_exchange_strong(self, nullptr);
    }
};
