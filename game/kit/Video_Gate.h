// The rewarded-video gate of the scenes that sell something for a video
// (the dress-up's locked items, the fishing's extra time). A scene derives
// from it, which makes it the reward listener: a loaded or failed video
// changes nothing by default, and an earned reward only sets Unlock_Item
// (it may arrive from another thread). Ask() registers the scene and asks the
// host for a video; the scene's per-frame update calls Reward_Arrived(),
// which reports a reward once, on the main thread, clears the flag and
// drops the registration. A reward that the scene did not take goes with it,
// so the next video scene never grants it.
#pragma once

#include "game/bridge/RewardListener.h"

class Video_Gate : public RewardListener {
public:
    void onRewardAdLoaded() override {}
    void onRewardAdFailedToLoad() override {}
    void onUserEarnedReward() override;

    void Ask();
    bool Reward_Arrived();

protected:
    ~Video_Gate();
};
