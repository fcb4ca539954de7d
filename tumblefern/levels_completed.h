// The levels completed in this run, for the run summary: the game's own
// completions, whoever played.
//
// Guarantees: levels are kept in the order they were completed, a level
// completed again is listed again; listening starts afresh with each
// clearLevelsCompleted(); main thread only.
#pragma once

#include <vector>

namespace tf {

void noteLevelCompleted(int level);
const std::vector<int>& levelsCompleted();
void clearLevelsCompleted();

} // namespace tf
