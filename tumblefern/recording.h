// Recorded input: every event that reaches the game, with the frame it
// arrived in, so a run can be played again exactly.
//
// The file is text, one item a line:
//   tumblefern-input 1
//   seed <N>
//   surface <W> <H>
//   <frame> <event> [<touch id> <x> <y> | <w> <h>]   (any number of lines)
//   end <frames run>
// Touch points are window pixels, printed so that they read back bit for
// bit. Guarantees: the writer flushes every line (a crash leaves a readable
// prefix, which loading then reports as truncated); loading checks every
// line and reports the first fault as one line naming the file and line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/geometry.h"

namespace tf {

struct InputEvent {
    enum class Kind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, BackReleased, Background, Foreground, Resize };
    // The director's frame count when the event arrived; it is dispatched in the next frame.
    uint64_t frame = 0;
    Kind kind = Kind::TouchBegan;
    int touchId = 0;
    // Window pixels for touches, the new surface size for a resize.
    Vec2 point;

    bool operator==(const InputEvent&) const = default;
};

struct Recording {
    uint64_t seed = 0;
    Size surface{1136, 640};
    std::vector<InputEvent> events;
    uint64_t frames = 0;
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
    // The header: the run's seed and its surface in pixels.
    void begin(uint64_t seed, Size surface);
    void write(const InputEvent& event);
    // Writes the end line and closes the file.
    void finish(uint64_t frames);

private:
    void line(const std::string& text);
    std::FILE* file_ = nullptr;
};

} // namespace tf
