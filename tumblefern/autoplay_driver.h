// `tumblefern --autoplay`: the bot plays the levels through the session's
// own input, so its touches are recorded like a player's and a replay of
// them reaches the same state.
//
// Guarantees: the bot acts once before each frame; the run ends when the
// bot has played its levels or given up (then failure() says why).
#pragma once

#include <memory>
#include <string>

#include "tumblefern/options.h"

namespace tf {

class Session;
namespace autoplay {
class Autoplay_Bot;
}

class AutoplayDriver {
public:
    // Plays --level N, else every level that has a first scene.
    explicit AutoplayDriver(const ProgramOptions& options);
    ~AutoplayDriver();
    void beforeFrame(Session& session);
    bool finished() const;
    std::string failure() const;

private:
    std::unique_ptr<autoplay::Autoplay_Bot> bot_;
};

} // namespace tf
