#include "game/app/LevelRouting.h"

#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "game/app/Globals.h"
#include "game/bridge/BridgeClass.h"
#include "game/levels/balloon/Balloon_Popup.h"
#include "game/levels/morning/Wakeup_View.h"

namespace {

// The first scene of each level, by Selected_Level; a level not built yet has none.
const Scene_Factory kFirstScenes[11] = {
    nullptr,  // 0 is the level-select screen, not a level
    &Wakeup_View::createScene,
    nullptr,  // 2 ShoppingCar_View
    nullptr,  // 3 Dressup_View
    nullptr,  // 4 Garage_View
    nullptr,  // 5 BagPacking_View
    nullptr,  // 6 Car_View
    nullptr,  // 7 FIshCathching_View
    nullptr,  // 8 Tent_Making
    nullptr,  // 9 TeaMaking_View
    &Balloon_Popup::createScene,
};

} // namespace

Scene_Factory Level_First_Scene(int level)
{
    if (level < 1 || level > 10) return nullptr;
    return kFirstScenes[level];
}

bool Full_Ad_Due() { return Full_AD_Delay <= Full_Ad_CNT; }

float Full_Ad_Transition_Time(float normalSeconds)
{
    if (!Full_Ad_Due()) return normalSeconds;
    BridgeClass::Show_Admob_FullAd();
    return 0;
}

void Replace_Level()
{
    float seconds = Full_Ad_Transition_Time(1.0f);
    Scene_Factory factory = Level_First_Scene(Selected_Level);
    if (!factory) return;
    Leave_To(tf::TransitionFade::create(seconds, factory()));
}

void Start_Level(int level)
{
    Selected_Level = level;
    for (int i = 0; i <= 13; ++i) Text_Sequence[i] = 0;
    Replace_Level();
}

void Leave_To(tf::Scene* transition) { tf::Director::getInstance()->replaceSceneClearingStack(transition); }

void Advance_Ad_Clocks(float dt)
{
    Full_Ad_CNT += dt;
    if (Full_AD_Delay <= Full_Ad_CNT) IS_FULL_AD = true;
    Banner_Ad_CNT += dt;
    if (Banner_AD_Delay <= Banner_Ad_CNT) IS_BANNER_AD = true;
}
