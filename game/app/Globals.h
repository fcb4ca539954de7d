// The game's process-wide state: every global the scenes share, declared once.
//
// All of them take their initial values when the library loads and keep them
// until the process ends; nothing resets them as a whole. They are touched on
// the main thread only, except Unlock_Item, which an advertisement callback
// may set from the host's thread (hence atomic).
#pragma once

#include <atomic>

#include "engine/math/geometry.h"

// Screen fit and layout.
extern float Item_Scale;
extern tf::Size Device_SIZE;
extern float Max_ScaleX;
extern float Max_ScaleY;
extern float Max_Gap_WIDTH;
extern float Max_Gap_HEIGHT;
extern int Direction;

// Flow between screens.
extern int Selected_Level;
extern int Text_Sequence[15];
extern bool Introduction;
extern bool PopupOpen;
extern bool First_Time_Enter;

// Results that one scene hands to another.
extern int CAR_INDEX;
extern int LIGHT_INDEX;
extern int TAYER_INDEX;
extern int STICKER_INDEX;
extern int TOTAL_SHOP_ITEM;
extern int TOTAL_SHOPING_ITEM;
extern int FISHING_DONE;
extern int FISH_POPUP_OPEN;
extern std::atomic<bool> Unlock_Item;

// Advertisement pacing.
extern float Full_AD_Delay;
extern float Banner_AD_Delay;
extern float Full_Ad_CNT;
extern float Banner_Ad_CNT;
extern bool IS_FULL_AD;
extern bool IS_BANNER_AD;
extern bool SUB_VIEW_BANNER;
