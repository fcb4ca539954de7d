// Level routing and advertisement pacing.
//
// Routing maps Selected_Level (1 to 10) to the first scene of that level (the
// level table's row); another value, or a level not in the game yet, does
// nothing. Every way into a level, out of a level or to
// the title screen clears the scene stack, so covered scenes never pile up.
// Pacing: the HUD panel of the running scene advances two clocks once per
// frame; an interstitial is shown at a screen change only once its clock has
// passed its delay (and the advertisement policy allows one there), and then
// the change has no visible transition.
#pragma once

#include "game/app/Ad_Policy.h"
#include "game/app/LevelTable.h"

// The first scene's factory of a level (null for a level not built yet or out of range).
Scene_Factory Level_First_Scene(int level);
// Starts the level in Selected_Level (result popups' replay and the level-select screen); the
// place is where the start comes from, for the advertisement policy.
void Replace_Level(Ad_Place from);
// Starts a level with every story from its first text (the program's --level and tests).
void Start_Level(int level);

// The front screens, for the ways back: the title screen and the level-select screen.
tf::Scene* Title_Screen_Scene();
tf::Scene* Level_Select_Scene();
// Replaces whatever runs (clearing the stack) by the scene, through a transition.
void Leave_To(tf::Scene* transition);

// Whether an interstitial is due (Full_AD_Delay <= Full_Ad_CNT).
bool Full_Ad_Due();
// Requests the interstitial when due and the policy allows one at this place, and gives the
// transition time of the screen change: 0 with an interstitial, else the normal time.
float Full_Ad_Transition_Time(Ad_Place place, float normalSeconds);
// One frame of the two clocks.
void Advance_Ad_Clocks(float dt);
