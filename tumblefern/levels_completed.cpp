#include "tumblefern/levels_completed.h"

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
void clearLevelsCompleted() { levels().clear(); }

} // namespace tf
