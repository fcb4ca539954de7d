/*
 * Keeps the one listener in a function-local static, built on first use, and skips the call while
 * it is empty.
 */
#include "game/app/LevelCompletion.h"

namespace {
std::function<void(int)>& listener()
{
    static std::function<void(int)> heard;
    return heard;
}
} // namespace

void Set_Level_Completed_Listener(std::function<void(int level)> heard) { listener() = std::move(heard); }

void Level_Completed(int level)
{
    if (listener()) listener()(level);
}
