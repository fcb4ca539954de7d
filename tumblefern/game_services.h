// The host services the game needs beyond the engine's: the Java VM with
// the host stand-ins, analytics written to the data folder, the platform's
// page opener; and starting a level directly.
//
// Guarantees: the VM starts at most once per process (unless --no-jvm or
// no JDK: then every host call does nothing), alongside what the host does
// next (it opens its window meanwhile); the calls below that need it wait
// for it, and the host calls none before them; its frame hook is installed
// on the current director before the game's own, so what the stand-ins
// report in a frame reaches the game in that same frame.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/page_opener.h"
#include "tumblefern/options.h"

namespace tf {

// The host's way of opening a web page (each host's program defines it).
std::unique_ptr<PageOpener> hostPageOpener();
// `host` sets the stand-ins' settings (a replay's), as the VM's system properties.
void installGameServices(const ProgramOptions& options, const std::string& dataFolder,
                         const std::vector<std::pair<std::string, std::string>>& host);
bool jvmRunning();
// The stand-ins' settings as they answer them now, by name (none without a VM).
std::vector<std::pair<std::string, std::string>> hostSettings();
void installGameFrameHooks();
// The level straight away, through the game's level routing (its story from the first text).
void startLevel(int level);

} // namespace tf
