// Recorded runs: what decides a run (its setup), every input event that
// reaches the game with the frame it arrived in, and the game's state hash
// every few seconds, so a run can be played again exactly and a replay
// that goes its own way says where.
//
// The file is text, one item a line:
//   tumblefern-input 2
//   seed <N>
//   surface <W> <H>
//   level <N> | level none
//   demo yes|no
//   jvm yes|no
//   host [<name>=<value> ...]                      (the host stand-ins' settings)
//   settings none | settings <N>                   (the saved settings file at the start)
//   = <line of the settings file>                  (N lines)
//   <frame> <event> [<touch id> <x> <y>]           (any number of lines)
//   <frame> check <16 hexadecimal digits>          (the state hash after that frame)
//   end <frames run>
// Touch points are surface pixels, printed so that they read back bit for
// bit. Guarantees: the writer flushes every line, so a crash or a kill
// leaves a readable prefix; loading checks every line and reports the first
// fault as one line naming the file and line. A file cut short after its
// setup loads as truncated: a partly written last line is dropped and the
// run ends at the last frame the file shows (an event stamped with frame F
// arrived after frame F ran, so frames up to F are complete).
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/geometry.h"

namespace tf {

struct InputEvent {
    enum class Kind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, BackReleased, Background, Foreground };
    // The director's frame count when the event arrived; it is dispatched in the next frame.
    uint64_t frame = 0;
    Kind kind = Kind::TouchBegan;
    int touchId = 0;
    // Surface pixels, origin at the top left.
    Vec2 point;

    bool operator==(const InputEvent&) const = default;
};

// Everything besides the input that decides how a run goes.
struct RunSetup {
    uint64_t seed = 0;
    Size surface{1136, 640};
    std::optional<int> level;
    bool demo = false;
    bool jvm = false;
    // The host stand-ins' settings as they answered them, by name.
    std::vector<std::pair<std::string, std::string>> host;
    // The lines of the saved settings file when the run started (none: there was no file).
    std::optional<std::vector<std::string>> settings;

    bool operator==(const RunSetup&) const = default;
};

struct Checkpoint {
    uint64_t frame = 0;
    uint64_t hash = 0;
    bool operator==(const Checkpoint&) const = default;
};

struct Recording {
    RunSetup setup;
    std::vector<InputEvent> events;
    std::vector<Checkpoint> checkpoints;
    uint64_t frames = 0;
    // No end line: `frames` is the last frame the file shows complete.
    bool truncated = false;
};

struct LoadedRecording {
    std::optional<Recording> recording;
    std::string error;
};

LoadedRecording loadRecording(const std::string& path);

class RecordingWriter {
public:
    RecordingWriter() = default;
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // False (with the reason) when the file cannot be created.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    // The header: the run's setup.
    void begin(const RunSetup& setup);
    void write(const InputEvent& event);
    void check(const Checkpoint& checkpoint);
    // Writes the end line and closes the file.
    void finish(uint64_t frames);

private:
    void line(const std::string& text);
    std::FILE* file_ = nullptr;
};

} // namespace tf
