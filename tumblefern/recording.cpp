#include "tumblefern/recording.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/base/log.h"

namespace tf {

namespace {

constexpr const char* kHeader = "tumblefern-input 1";
constexpr std::size_t kLongestLine = 200;

enum class Payload { None, Touch, Size };

struct KindName {
    InputEvent::Kind kind;
    const char* name;
    Payload payload;
};

constexpr KindName kKinds[] = {
    {InputEvent::Kind::TouchBegan, "touch-began", Payload::Touch},
    {InputEvent::Kind::TouchMoved, "touch-moved", Payload::Touch},
    {InputEvent::Kind::TouchEnded, "touch-ended", Payload::Touch},
    {InputEvent::Kind::TouchCancelled, "touch-cancelled", Payload::Touch},
    {InputEvent::Kind::BackReleased, "back", Payload::None},
    {InputEvent::Kind::Background, "background", Payload::None},
    {InputEvent::Kind::Foreground, "foreground", Payload::None},
    {InputEvent::Kind::Resize, "resize", Payload::Size},
};

const KindName& entryFor(InputEvent::Kind kind)
{
    for (const KindName& entry : kKinds)
        if (entry.kind == kind) return entry;
    return kKinds[0];
}

const KindName* entryNamed(const std::string& name)
{
    for (const KindName& entry : kKinds)
        if (name == entry.name) return &entry;
    return nullptr;
}

std::optional<uint64_t> readWhole(std::istringstream& in)
{
    std::string word;
    if (!(in >> word) || word.empty() || word.size() > 20) return std::nullopt;
    for (char c : word)
        if (c < '0' || c > '9') return std::nullopt;
    errno = 0;
    unsigned long long value = std::strtoull(word.c_str(), nullptr, 10);
    if (errno != 0) return std::nullopt;
    return value;
}

std::optional<float> readFloat(std::istringstream& in)
{
    std::string word;
    if (!(in >> word)) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    float value = std::strtof(word.c_str(), &end);
    if (errno != 0 || end != word.c_str() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool atEnd(std::istringstream& in)
{
    std::string rest;
    return !(in >> rest);
}

// Reads one event line; an empty string means success.
std::string parseEvent(const std::string& text, uint64_t previousFrame, InputEvent& event)
{
    std::istringstream in(text);
    auto frame = readWhole(in);
    if (!frame) return "expected a frame number or 'end'";
    if (*frame < previousFrame) return "frame " + std::to_string(*frame) + " comes before an earlier one";
    std::string name;
    in >> name;
    const KindName* entry = entryNamed(name);
    if (!entry) return "unknown event '" + name + "'";
    event = InputEvent{};
    event.frame = *frame;
    event.kind = entry->kind;
    if (entry->payload == Payload::Touch) {
        auto id = readWhole(in);
        auto x = readFloat(in);
        auto y = readFloat(in);
        if (!id || *id > 1000 || !x || !y) return std::string(entry->name) + " wants a touch id and two coordinates";
        event.touchId = static_cast<int>(*id);
        event.point = {*x, *y};
    } else if (entry->payload == Payload::Size) {
        auto w = readFloat(in);
        auto h = readFloat(in);
        if (!w || !h || *w < 1 || *h < 1) return "resize wants a width and a height of at least 1";
        event.point = {*w, *h};
    }
    if (!atEnd(in)) return "unexpected text after the event";
    return {};
}

constexpr const char* kTruncated = "truncated: the recording stops before its end line";

// Lines that each end in a newline: a file cut short anywhere reads as truncated.
struct Reader {
    std::ifstream& in;
    int number = 0;
    std::string text;
    bool next()
    {
        ++number;
        if (!std::getline(in, text)) return false;
        return !in.eof();
    }
};

std::string parseAll(Reader& reader, Recording& out)
{
    if (!reader.next())
        return std::string(kHeader).rfind(reader.text, 0) == 0 ? kTruncated : "not a tumblefern input recording";
    if (reader.text != kHeader) return "not a tumblefern input recording";
    if (!reader.next()) return kTruncated;
    {
        std::istringstream in(reader.text);
        std::string word;
        in >> word;
        auto seed = readWhole(in);
        if (word != "seed" || !seed || !atEnd(in)) return "expected 'seed N'";
        out.seed = *seed;
    }
    if (!reader.next()) return kTruncated;
    {
        std::istringstream in(reader.text);
        std::string word;
        in >> word;
        auto w = readWhole(in);
        auto h = readWhole(in);
        if (word != "surface" || !w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384 || !atEnd(in))
            return "expected 'surface W H'";
        out.surface = Size(static_cast<float>(*w), static_cast<float>(*h));
    }
    uint64_t previous = 0;
    while (reader.next()) {
        if (reader.text.size() > kLongestLine) return "line too long";
        if (reader.text.rfind("end ", 0) == 0) {
            std::istringstream in(reader.text.substr(4));
            auto frames = readWhole(in);
            if (!frames || !atEnd(in)) return "expected 'end FRAMES'";
            if (*frames < previous) return "the end comes before the last event";
            out.frames = *frames;
            std::string extra;
            if (std::getline(reader.in, extra)) return "text after the end line";
            return {};
        }
        InputEvent event;
        std::string error = parseEvent(reader.text, previous, event);
        if (!error.empty()) return error;
        previous = event.frame;
        out.events.push_back(event);
    }
    return kTruncated;
}

std::string formatFloat(float value) { return formatString("%.9g", static_cast<double>(value)); }

} // namespace

LoadedRecording loadRecording(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "cannot read recording " + path + ": " + std::strerror(errno)};
    Reader reader{in, 0, {}};
    Recording recording;
    std::string error = parseAll(reader, recording);
    if (!error.empty())
        return {std::nullopt, "bad recording " + path + ", line " + std::to_string(reader.number) + ": " + error};
    return {std::move(recording), {}};
}

RecordingWriter::~RecordingWriter()
{
    if (file_) std::fclose(file_);
}

bool RecordingWriter::open(const std::string& path, std::string& error)
{
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) error = "cannot write recording " + path + ": " + std::strerror(errno);
    return file_ != nullptr;
}

void RecordingWriter::begin(uint64_t seed, Size surface)
{
    if (!file_) return;
    line(kHeader);
    line("seed " + std::to_string(seed));
    line(formatString("surface %d %d", static_cast<int>(surface.width), static_cast<int>(surface.height)));
}

void RecordingWriter::write(const InputEvent& event)
{
    if (!file_) return;
    const KindName& entry = entryFor(event.kind);
    std::string text = std::to_string(event.frame) + " " + entry.name;
    if (entry.payload == Payload::Touch)
        text += " " + std::to_string(event.touchId) + " " + formatFloat(event.point.x) + " " + formatFloat(event.point.y);
    else if (entry.payload == Payload::Size)
        text += " " + formatFloat(event.point.x) + " " + formatFloat(event.point.y);
    line(text);
}

void RecordingWriter::finish(uint64_t frames)
{
    if (!file_) return;
    line("end " + std::to_string(frames));
    std::fclose(file_);
    file_ = nullptr;
}

void RecordingWriter::line(const std::string& text)
{
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

} // namespace tf
