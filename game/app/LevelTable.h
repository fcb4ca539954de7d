// The ten levels of the camping day, one row each: what routing, the
// level-select screen, the HUD panel, the story popup and a level's last
// scene read about a level, so that no number of a level is written at their
// call sites.
//
// Guarantees: Level_Of(n) is the row of level n for n = 1 to 10 and null for
// any other value; every level has its row, also one whose scenes are not in
// the game yet (its factory is null: the level-select screen shows it faded
// and routing does nothing). Adding a level is filling its row.
#pragma once

#include <vector>

namespace tf {
class Scene;
}

using Scene_Factory = tf::Scene* (*)();

// A closing story popup starts this scene's entrance when the level's story
// counter reads `counter` after the popup's text.
struct Story_Hand_Over {
    int counter;
    const char* sceneClass;
};

inline constexpr int Level_Count = 10;

struct Level_Row {
    int number;
    // The class of the level's first scene; the HUD panel of every scene of the level
    // reports "<name>_Screen" and "<name>_Start" with it.
    const char* firstScene;
    // Makes the first scene; null while the level's scenes are not in the game.
    Scene_Factory create;
    // The story texts by the level's counter before it advances (0 to 3); null is "none".
    const char* story[4];
    // The scenes of the level that a closing story popup starts (a null scene class ends the list).
    Story_Hand_Over handOvers[2];
    // The scene whose finish completes the level, and the marker it saves.
    const char* finishingScene;
    const char* unlockKey;
    int unlockValue;
};

// The row of level n (1 to 10), or null.
const Level_Row* Level_Of(int n);
// The levels whose scenes are in the game (their factory is set), in order.
std::vector<int> Levels_In_Game();
// The row of the level that this scene class completes, or null.
const Level_Row* Level_Finished_By(const char* sceneClass);
// Every level's story (and the title screen's) starts again from its first text:
// entries 0 to 13 of Text_Sequence go back to 0.
void Restart_Stories();
