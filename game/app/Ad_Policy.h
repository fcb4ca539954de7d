// Where the game may ask the host for an advertisement. Two settings: the
// game as published (every placement of the levels and popups, paced by the
// two clocks) and family-safe, which a children's edition switches on.
//
// Guarantees:
// - Default: Ad_Allowed() is true for every place; the pacing clocks and the
//   scenes' banner permission (SUB_VIEW_BANNER) decide as before.
// - Family-safe: no advertisement of any kind in the first Quiet_Start_Seconds
//   of game time after launch, nor at the title screen; interstitials only
//   when a result popup is left (replay or level select), still paced by
//   their clock; no rectangle in the settings or exit popups; no banner over
//   a scene where the child drags; a rewarded video only after the child has
//   confirmed it (Video_Needs_Confirmation) and only while one is loaded.
// - The setting is chosen before launch (the program's option) or by the
//   host at start-up (Adopt_Host_Ad_Policy); the safer one stands.
// Main thread only.
#pragma once

#include <string>

enum class Ad_Setting { Default, Family_Safe };

enum class Ad_Place {
    Title_Entrance,     // the overlay as the title screen comes in
    Level_Start,        // a level started from level select (or directly)
    Replay,             // a result popup's replay
    Result_To_Levels,   // a result popup's level select
    Exit_To_Levels,     // leaving a level through the exit popup
    Popup_Rectangle,    // the rectangle inside the settings and exit popups
    Scene_Banner,       // the top banner over the visible scene
    Rewarded_Video,     // the dress-up's locked items, the fishing's extra time
};

// Game seconds after launch in which a family-safe game asks for nothing.
inline constexpr double Quiet_Start_Seconds = 60;

void Set_Ad_Setting(Ad_Setting setting);
Ad_Setting Current_Ad_Setting();
bool Family_Safe();
// The host's answer to its start-up question: "family-safe" switches the policy on; anything
// else (an empty answer from a host without the question) keeps what was chosen.
void Adopt_Host_Ad_Policy(const std::string& answer);

// Whether the game may ask for an advertisement at this place now.
bool Ad_Allowed(Ad_Place place);
// A rewarded video waits for the child's yes in a confirmation popup.
bool Video_Needs_Confirmation();
// Whether the scene class is one where the child drags things (no banner over it when family-safe).
bool Scene_Has_Drags(const std::string& sceneClass);
