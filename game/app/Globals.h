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

// What is open on the screen the player sees, read-only: both are derived from the
// popups that are open on the visible scene (game/furniture/Popup_Model.h).
struct Open_Reading {
    bool (*read)();
    operator bool() const { return read(); }
};
// A HUD popup (settings, exit, level complete, game over) is open.
extern const Open_Reading PopupOpen;
// A story bubble (thought popup) is open.
extern const Open_Reading Introduction;

// Flow between screens.
extern int Selected_Level;
extern int Text_Sequence[15];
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
