// The game launched in a headless host with a seed, as the program starts it, and (for a level
// from 1 to 10) that level started as the level-select screen starts it.
#pragma once

#include <cstdint>

#include "game/app/AppDelegate.h"
#include "game/app/LevelRouting.h"
#include "platform/headless/headless_host.h"

namespace tf {

struct Launched_Game {
    Launched_Game(uint64_t seed, int level) : host(seeded(seed))
    {
        app.applicationDidFinishLaunching();
        host.runFrames(1);
        if (level) Start_Level(level);
    }
    static HeadlessHost::Options seeded(uint64_t seed)
    {
        HeadlessHost::Options options;
        options.seed = seed;
        return options;
    }
    HeadlessHost host;
    AppDelegate app;
};

} // namespace tf
