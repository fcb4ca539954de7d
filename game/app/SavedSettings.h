// The saved settings the launch looks after: the first-run defaults and the
// volumes that the sound and music switches ask for.
#pragma once

#include <string>

// "Dress_Item_Lock_%d_%d" for a dress group (1..5) and item (1..10).
std::string Dress_Item_Lock_Key(int group, int item);

// On the first run: the fifty dress keys, then the two switches, then "First_Time" last
// (so a crash during the first run simply runs it again), each flushed.
void Write_First_Run_Defaults();
// Music 0.1 or 0 by "MusicOn"; effects 1.0 or 0.001 by "SoundOn".
void Apply_Saved_Volumes();
void Apply_Saved_Music_Volume();
