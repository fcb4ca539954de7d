// The command line of the tumblefern program.
//
// Guarantees: every option is in one table (parsing and --help both read
// it); "-h" is --help; a value may follow as the next word or after "="; a wrong option,
// a missing or malformed value or a contradictory pair gives one line of
// error text and no options. Paths are kept as given and only ever opened
// as the files they name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/geometry.h"

namespace tf {

struct ProgramOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<uint64_t> frames;
    std::optional<double> seconds;
    std::string screenshotDir;
    // Screenshot interval in seconds (0: at scene changes only).
    double everySeconds = 0;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string assetDir;
    std::string recordFile;
    std::string replayFile;
    // The level to start directly (1..10), for the game's level routing.
    std::optional<int> level;
    bool autoplay = false;
    // The engine's demo scene instead of the game (checks the engine and the hosts without the game's art).
    bool demo = false;
    // No Java VM: the host's calls do nothing (a quicker start).
    bool noJvm = false;
    // The family-safe advertisement policy (the host's start-up answer, and the game's own choice).
    bool familySafe = false;
    std::optional<Size> size;
    bool fullscreen = false;
    // Tell on stderr when the window's first frame went on screen (for start-up timing).
    bool firstFrameTime = false;
};

struct ParsedOptions {
    ProgramOptions options;
    // Empty when the command line is good.
    std::string error;
};

// `args` excludes the program name; `defaultAssets` is the built-in asset folder.
ParsedOptions parseOptions(const std::vector<std::string>& args, const std::string& defaultAssets);
std::string helpText();
// "tumblefern <version>".
std::string versionText();

} // namespace tf
