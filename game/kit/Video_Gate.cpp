#include "game/kit/Video_Gate.h"

#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"
#include "game/bridge/Quorvex.h"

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
