/*
 * Defines the shared globals with their values at load.
 */
#include "game/app/Globals.h"

float Item_Scale = 0.6f;
tf::Size Device_SIZE{0, 0};
float Max_ScaleX = 1.0f;
float Max_ScaleY = 1.0f;
float Max_Gap_WIDTH = 0;
float Max_Gap_HEIGHT = 0;
int Direction = 1;

// Outside the levels 1 to 10, so no level is selected until one is chosen.
int Selected_Level = -1;
int Text_Sequence[15] = {};
bool First_Time_Enter = false;

int CAR_INDEX = 1;
int LIGHT_INDEX = 1;
int TAYER_INDEX = 1;
int STICKER_INDEX = 1;
int TOTAL_SHOP_ITEM = 5;
int TOTAL_SHOPING_ITEM = 5;
int FISHING_DONE = -1;
int FISH_POPUP_OPEN = 0;
std::atomic<bool> Unlock_Item{false};

// Both clocks start at 0 against a delay of 60 seconds, so neither is due at launch.
float Full_AD_Delay = 60.0f;
float Banner_AD_Delay = 60.0f;
float Full_Ad_CNT = 0;
float Banner_Ad_CNT = 0;
bool IS_FULL_AD = false;
bool IS_BANNER_AD = false;
bool SUB_VIEW_BANNER = true;
