/*
 * Leads from a level number to its first scene and decides whether an interstitial goes with the
 * change. Start_Level() and Replace_Level() both end in Leave_To(), which clears the scene stack.
 */
#include "game/app/LevelRouting.h"

#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"

Scene_Factory Level_First_Scene(int level)
{
    const Level_Row* row = Level_Of(level);
    return row ? row->create : nullptr;
}

bool Full_Ad_Due() { return Full_AD_Delay <= Full_Ad_CNT; }

float Full_Ad_Transition_Time(Ad_Place place, float normalSeconds)
{
    // The clock and the policy must both agree; otherwise the normal fade time is kept and nothing
    // is requested.
    if (!Full_Ad_Due() || !Ad_Allowed(place)) return normalSeconds;
    BridgeClass::Show_Admob_FullAd();
    return 0;
}

void Replace_Level(Ad_Place from)
{
    float seconds = Full_Ad_Transition_Time(from, 1.0f);
    Scene_Factory factory = Level_First_Scene(Selected_Level);
    if (!factory) return;
    Leave_To(tf::TransitionFade::create(seconds, factory()));
}

void Start_Level(int level)
{
    // Set first, because Replace_Level() reads the level from this global.
    Selected_Level = level;
    Restart_Stories();
    Replace_Level(Ad_Place::Level_Start);
}

void Leave_To(tf::Scene* transition) { tf::Director::getInstance()->replaceSceneClearingStack(transition); }

void Advance_Ad_Clocks(float dt)
{
    Full_Ad_CNT += dt;
    // The flags are only raised here, never lowered. With a delay of 60 and 60 frames a second,
    // this happens after about 3600 frames.
    if (Full_AD_Delay <= Full_Ad_CNT) IS_FULL_AD = true;
    Banner_Ad_CNT += dt;
    if (Banner_AD_Delay <= Banner_Ad_CNT) IS_BANNER_AD = true;
}
