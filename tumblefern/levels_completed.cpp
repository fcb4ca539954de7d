/*
 * Collects finished levels in one shared list, filled by a callback that each clearing of the list
 * hands to the game again.
 */
#include "tumblefern/levels_completed.h"

#include "game/app/LevelCompletion.h"

namespace tf {

namespace {
std::vector<int>& levels()
{
    static std::vector<int> completed;
    return completed;
}
} // namespace

void noteLevelCompleted(int level) { levels().push_back(level); }
const std::vector<int>& levelsCompleted() { return levels(); }
void clearLevelsCompleted()
{
    levels().clear();
    Set_Level_Completed_Listener(noteLevelCompleted);
}

} // namespace tf
