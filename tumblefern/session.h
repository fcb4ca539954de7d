// One run of the program, whatever shows it: the services set up, the
// application chosen and launched, frames stepped, input fed and recorded,
// and the summary at the end.
//
// Guarantees:
// - Services are in place before the application is launched: asset folder,
//   settings file in the data folder, random seed (the recording's when
//   replaying, else --seed, else entropy), audio backend, GL view factory.
// - A recording's header holds the run's setup (seed, surface, level, demo,
//   the Java VM, the host stand-ins' settings and the saved settings file as
//   the run found it); a replay takes all of it from there, and refuses a
//   command line that asks for something else. A replay keeps its settings
//   in "replay-settings.txt" in the data folder, never in the player's file.
// - A replay feeds each recorded event just before the frame it was
//   recorded before, so the game receives it in the same frame as in the
//   recorded run, also while the game is in the background, and stops at
//   the recorded frame count unless a limit is given. Every
//   kCheckpointFrames frames the state hash is recorded, or compared with
//   the recorded one: the first difference ends the replay and divergence()
//   names the frame.
// - The run is done when the game ends the main loop, a frame limit is
//   reached, the autoplay bot has played its levels or given up, a replay
//   diverges, SIGINT or SIGTERM arrives (once caught), or (headless) the
//   frame loop is stopped with no recorded event left to start it again.
// - Ending the session finishes the recording, writes unflushed settings
//   and leaves no director behind, so a process can run sessions in turn.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/director/gl_view.h"
#include "tumblefern/application_choice.h"
#include "tumblefern/autoplay_driver.h"
#include "tumblefern/input_feed.h"
#include "tumblefern/options.h"
#include "tumblefern/recording.h"

namespace tf {

class Session {
public:
    // Frames between two state-hash checkpoints of a recording (5 s).
    static constexpr uint64_t kCheckpointFrames = 300;

    // Null, with a one-line reason, when the replay cannot be read or asks
    // for another setup than the command line, the recording cannot be
    // written or the data folder cannot be made. `exitStatus` tells the
    // caller how to exit then (2: bad input).
    static std::unique_ptr<Session> create(const ProgramOptions& options, std::string& error, int& exitStatus);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The command line, with the recording's setup in place when replaying.
    const ProgramOptions& options() const { return options_; }
    // The surface to open, in pixels (the recording's when replaying).
    Size surface() const { return surface_; }
    uint64_t seed() const { return seed_; }
    bool isDemo() const { return chosen_.isDemo(); }
    bool isReplaying() const { return replay_.has_value(); }
    // One line about the replay worth knowing before it runs ("" when none): a recording cut short.
    std::string replayWarning() const;
    // Where a replay left the recorded run ("" while it follows it).
    const std::string& divergence() const { return divergence_; }

    // For a host that will draw, before it makes its surface: pictures decode ahead from now on,
    // the first scene's at once, so they decode while the window and its GL context open.
    void decodeFirstSceneAhead();
    // Sets the audio backend (null: silent), installs the view factory and launches the application.
    void launch(AudioBackend* audio, GLView::Factory viewFactory);
    // Lets the bot play from the next frame on, the level given (none: every level), through
    // the session's own input, from whatever screen is showing; the run ends when it is done.
    void startAutoplay(std::optional<int> level);
    // Stamps, records and hands an event to the game.
    void send(const InputEvent& event) { feed_->send(event); }
    // Feeds the recorded events that are due and runs one frame (none while the frame loop is stopped).
    void frame();
    bool done(bool headless) const;
    uint64_t framesRun() const;
    // The class of the scene the player sees (the incoming one during a transition).
    std::string runningSceneClass() const;
    // One line of JSON: frames, seconds, scene, missing assets, levels completed, the advertisements
    // asked for (kind and game second each), seed, state hash.
    std::string summaryJson() const;
    // Why the autoplay bot gave up ("" when it did not, or does not play).
    std::string autoplayFailure() const { return autoplay_ ? autoplay_->failure() : std::string(); }

private:
    Session() = default;
    bool replayPending() const;
    bool replayDue() const;
    void checkpoint();

    ProgramOptions options_;
    std::optional<Recording> replay_;
    std::size_t nextReplayEvent_ = 0;
    std::size_t nextCheckpoint_ = 0;
    uint64_t lastCheckpointFrame_ = 0;
    std::string divergence_;
    std::optional<uint64_t> frameLimit_;
    RecordingWriter recorder_;
    Size surface_{1136, 640};
    uint64_t seed_ = 0;
    // The stand-ins' settings the run started with (the recording's when replaying).
    std::vector<std::pair<std::string, std::string>> hostSettings_;
    // The saved settings file's lines when a recorded run starts (none: no file).
    std::optional<std::vector<std::string>> startingSettings_;
    ChosenApplication chosen_;
    std::unique_ptr<InputFeed> feed_;
    std::unique_ptr<AutoplayDriver> autoplay_;
};

} // namespace tf
