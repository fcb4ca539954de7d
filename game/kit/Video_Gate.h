// The rewarded-video gate of the scenes that sell something for a video
// (the dress-up's locked items, the fishing's extra time). A scene derives
// from it, which makes it the reward listener: a loaded or failed video
// changes nothing by default, and an earned reward only sets Unlock_Item
// (it may arrive from another thread). Ask() registers the scene and asks the
// host for a video; the scene's per-frame update calls Reward_Arrived(),
// which reports a reward once, on the main thread, clears the flag and
// drops the registration. A reward that the scene did not take goes with it,
// so the next video scene never grants it.
// Ask_Confirmed() is the way a scene offers a video: at once in the default
// advertisement policy; in the family-safe one, only after the child's yes in
// a confirmation popup over the scene that shows what the video unlocks.
#pragma once

#include <functional>
#include <string>

#include "game/bridge/RewardListener.h"

namespace tf {
class Node;
} // namespace tf
class Video_Confirm_Popup;

// What a video unlocks, as the confirmation popup shows it.
struct Video_Offer {
    std::string picture;
    float scale = 1;
    std::string caption;
};

class Video_Gate : public RewardListener {
public:
    void onRewardAdLoaded() override {}
    void onRewardAdFailedToLoad() override {}
    void onUserEarnedReward() override;

    void Ask();
    bool Reward_Arrived();
    // Asks for the video and then calls `asked`, or, when the policy wants the child's yes first,
    // opens the confirmation popup on `scene` (above everything) and does so on a yes; `declined`
    // hears a popup closed without one.
    void Ask_Confirmed(tf::Node* scene, const Video_Offer& offer, std::function<void()> asked,
                       std::function<void()> declined);
    // The confirmation popup, once one has been opened (null before).
    Video_Confirm_Popup* confirmPopup() const { return confirm_; }

protected:
    ~Video_Gate();

private:
    Video_Confirm_Popup* confirm_ = nullptr;
};
