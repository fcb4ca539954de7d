// The moment a level is completed (its scene asks for the level-complete
// popup), told to whoever listens: the program's run summary.
//
// Guarantees: one listener at a time (a new one replaces the old, an empty
// one removes it); it hears the level in `Selected_Level` at the moment of
// completion, whoever played; main thread only.
#pragma once

#include <functional>

void Set_Level_Completed_Listener(std::function<void(int level)> listener);
void Level_Completed(int level);
