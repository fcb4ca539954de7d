#include "game/kit/Video_Gate.h"

#include "engine/nodes/node.h"
#include "game/app/Ad_Policy.h"
#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"
#include "game/bridge/Quorvex.h"
#include "game/furniture/Video_Confirm_Popup.h"

namespace {
// Above the scene's HUD panel and story popup.
constexpr int kConfirmZ = 100;
} // namespace

Video_Gate::~Video_Gate()
{
    // Only a gate sets the flag, and a gate that comes next asks with input on, after this one has
    // gone: whatever is set now was this gate's.
    Unlock_Item.store(false);
}

void Video_Gate::onUserEarnedReward()
{
    Unlock_Item.store(true);
}

void Video_Gate::Ask()
{
    Quorvex::setRewardListener(this);
    BridgeClass::Show_Reward_Ad();
}

bool Video_Gate::Reward_Arrived()
{
    if (!Unlock_Item.exchange(false)) return false;
    Quorvex::removeRewardListener();
    return true;
}

void Video_Gate::Ask_Confirmed(tf::Node* scene, const Video_Offer& offer, std::function<void()> asked,
                               std::function<void()> declined)
{
    auto ask = [this, asked = std::move(asked)] {
        Ask();
        if (asked) asked();
    };
    if (!Video_Needs_Confirmation()) {
        ask();
        return;
    }
    if (!confirm_) {
        confirm_ = Video_Confirm_Popup::create();
        scene->addChild(confirm_, kConfirmZ);
    }
    confirm_->Open(offer.picture, offer.scale, offer.caption, ask, std::move(declined));
}
