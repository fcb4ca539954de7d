/*
 * Writes a run as lines of text and reads such a file back with strict checks. Loading splits the
 * bytes into lines, reads the setup lines in their fixed order, then the settings block, then
 * events and checkpoints up to the end line. Writing goes through open(), begin(), any number of
 * write() and check() calls, and finish(); without an open file, the calls after open() do
 * nothing. Both sides share the header and the table of event names.
 */
#include "tumblefern/recording.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/base/log.h"

namespace tf {

namespace {

constexpr const char* kHeader = "tumblefern-input 2";
// Applies to the lines after the setup; setup and settings lines have no such limit.
constexpr std::size_t kLongestLine = 1000;

struct KindName {
    InputEvent::Kind kind;
    const char* name;
    bool touch;
};

// Writing and reading both go through this table. A kind without a row would be written under the
// first row's name, so a new kind needs its row here.
constexpr KindName kKinds[] = {
    {InputEvent::Kind::TouchBegan, "touch-began", true},
    {InputEvent::Kind::TouchMoved, "touch-moved", true},
    {InputEvent::Kind::TouchEnded, "touch-ended", true},
    {InputEvent::Kind::TouchCancelled, "touch-cancelled", true},
    {InputEvent::Kind::BackReleased, "back", false},
    {InputEvent::Kind::Background, "background", false},
    {InputEvent::Kind::Foreground, "foreground", false},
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

// Takes digits alone, as strtoull would also accept a sign. The largest value,
// 18446744073709551615, has 20 digits; a larger number of that length sets errno and is refused.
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

// Consumes the next word if there is one, so it must be the last read of a line; trailing spaces
// count as nothing.
bool atEnd(std::istringstream& in)
{
    std::string rest;
    return !(in >> rest);
}

// Accepts just the form check() writes: 16 lower-case digits with leading zeros, so 255 stands as
// 00000000000000ff. Sixteen digits fill 64 bits exactly, so no overflow test is needed.
std::optional<uint64_t> readHash(std::istringstream& in)
{
    std::string word;
    if (!(in >> word) || word.size() != 16) return std::nullopt;
    for (char c : word)
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c)))
            return std::nullopt;
    return std::strtoull(word.c_str(), nullptr, 16);
}

// One line of input or a checkpoint; an empty string means success.
std::string parseFrameLine(const std::string& text, uint64_t previousFrame, Recording& out)
{
    std::istringstream in(text);
    auto frame = readWhole(in);
    if (!frame) return "expected a frame number or 'end'";
    // An equal frame is accepted, as several events can arrive in the same frame.
    if (*frame < previousFrame) return "frame " + std::to_string(*frame) + " comes before an earlier one";
    std::string name;
    in >> name;
    // Checkpoints share the line form of events but go to their own list, so this name is handled
    // before the event table is asked.
    if (name == "check") {
        auto hash = readHash(in);
        if (!hash || !atEnd(in)) return "check wants a state hash of 16 hexadecimal digits";
        out.checkpoints.push_back({*frame, *hash});
        return {};
    }
    const KindName* entry = entryNamed(name);
    if (!entry) return "unknown event '" + name + "'";
    InputEvent event;
    event.frame = *frame;
    event.kind = entry->kind;
    if (entry->touch) {
        auto id = readWhole(in);
        auto x = readFloat(in);
        auto y = readFloat(in);
        if (!id || *id > 1000 || !x || !y) return std::string(entry->name) + " wants a touch id and two coordinates";
        event.touchId = static_cast<int>(*id);
        event.point = {*x, *y};
    }
    if (!atEnd(in)) return "unexpected text after the event";
    out.events.push_back(event);
    return {};
}

// The file's whole lines; a last piece without its newline was cut while being written.
struct Lines {
    std::vector<std::string> whole;
    bool cutMidLine = false;
    std::string cutPiece;
};

// Text that ends in a newline has no cut piece, and empty text gives neither whole lines nor a
// piece.
Lines splitLines(const std::string& text)
{
    Lines lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.cutMidLine = true;
            lines.cutPiece = text.substr(start);
            break;
        }
        lines.whole.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

constexpr const char* kCutInSetup = "truncated: the recording stops before its setup is complete";

// The setup lines, in their fixed order: each reads its words and fills its part.
struct SetupLine {
    const char* word;
    const char* expected;
    bool (*read)(std::istringstream& in, RunSetup& setup);
};

// A "yes" or "no" into one flag of the setup.
template <bool RunSetup::*Flag>
bool readYesNo(std::istringstream& in, RunSetup& setup)
{
    std::string word;
    in >> word;
    if (word != "yes" && word != "no") return false;
    setup.*Flag = word == "yes";
    return true;
}

// The rows stand in the order of the lines in the file. RecordingWriter::begin() writes the same
// order by hand, so a change to one needs the other.
const SetupLine kSetupLines[] = {
    {"seed", "expected 'seed N'",
     [](std::istringstream& in, RunSetup& s) {
         auto seed = readWhole(in);
         if (seed) s.seed = *seed;
         return seed.has_value();
     }},
    {"surface", "expected 'surface W H'",
     [](std::istringstream& in, RunSetup& s) {
         auto w = readWhole(in);
         auto h = readWhole(in);
         if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384) return false;
         s.surface = Size(static_cast<float>(*w), static_cast<float>(*h));
         return true;
     }},
    {"level", "expected 'level N' (1 to 10) or 'level none'",
     [](std::istringstream& in, RunSetup& s) {
         std::string word;
         in >> word;
         if (word == "none") return true;
         std::istringstream number(word);
         auto level = readWhole(number);
         if (!level || *level < 1 || *level > 10) return false;
         s.level = static_cast<int>(*level);
         return true;
     }},
    {"demo", "expected 'demo yes' or 'demo no'", readYesNo<&RunSetup::demo>},
    {"jvm", "expected 'jvm yes' or 'jvm no'", readYesNo<&RunSetup::jvm>},
    {"host", "expected 'host NAME=VALUE ...'",
     [](std::istringstream& in, RunSetup& s) {
         std::string word;
         while (in >> word) {
             auto eq = word.find('=');
             // Name and value must both be non-empty. The first '=' divides them, so "a=b=c" is
             // the name "a" with the value "b=c".
             if (eq == 0 || eq == std::string::npos || eq + 1 == word.size()) return false;
             s.host.emplace_back(word.substr(0, eq), word.substr(eq + 1));
         }
         return true;
     }},
};

constexpr std::size_t kMostSettingsLines = 10000;

// "settings none", or "settings N" and N lines of the file, each after "= "; `at` moves past them.
std::string parseSettings(const std::vector<std::string>& all, std::size_t& at, RunSetup& setup)
{
    std::istringstream in(all[at]);
    std::string word, count;
    in >> word >> count;
    std::istringstream number(count);
    auto lines = count == "none" ? std::optional<uint64_t>(0) : readWhole(number);
    if (word != "settings" || !atEnd(in) || !lines || *lines > kMostSettingsLines)
        return "expected 'settings none' or 'settings N'";
    ++at;
    if (count == "none") return {};
    // Keeps "settings 0", an empty file, apart from "settings none", no file, which returned above
    // with the list unset.
    setup.settings.emplace();
    for (uint64_t i = 0; i < *lines; ++i, ++at) {
        if (at >= all.size()) return kCutInSetup;
        if (all[at].rfind("= ", 0) != 0) return "expected a line of the settings file after '= '";
        setup.settings->push_back(all[at].substr(2));
    }
    return {};
}

// Parses the lines into `out`; on a fault returns it and sets `faultLine` (1-based).
std::string parseAll(const Lines& lines, Recording& out, std::size_t& faultLine)
{
    const std::vector<std::string>& all = lines.whole;
    std::size_t at = 0;
    faultLine = 1;
    if (all.empty()) {
        // A file cut within its header line is reported as truncated, not as foreign:
        // "tumblefern-in" is a beginning of the header, and so is the empty piece of an empty
        // file.
        bool headerCut = std::string(kHeader).rfind(lines.cutPiece, 0) == 0;
        return headerCut ? kCutInSetup : "not a tumblefern input recording";
    }
    if (all[at++] != kHeader) return "not a tumblefern input recording";
    for (const SetupLine& setupLine : kSetupLines) {
        faultLine = at + 1;
        if (at >= all.size()) return kCutInSetup;
        std::istringstream in(all[at++]);
        std::string word;
        in >> word;
        if (word != setupLine.word || !setupLine.read(in, out.setup) || !atEnd(in)) return setupLine.expected;
    }
    faultLine = at + 1;
    if (at >= all.size()) return kCutInSetup;
    std::string settingsFault = parseSettings(all, at, out.setup);
    if (!settingsFault.empty()) {
        // parseSettings leaves `at` on the line at fault, or one past the last line when the file
        // is too short.
        faultLine = at + 1;
        return settingsFault;
    }
    uint64_t previous = 0;
    for (; at < all.size(); ++at) {
        faultLine = at + 1;
        const std::string& text = all[at];
        if (text.size() > kLongestLine) return "line too long";
        // A last line without its newline is not among the whole lines, so "end 12" left over from
        // "end 1200" can't be taken for the real end.
        if (text.rfind("end ", 0) == 0) {
            std::istringstream in(text.substr(4));
            auto frames = readWhole(in);
            if (!frames || !atEnd(in)) return "expected 'end FRAMES'";
            if (*frames < previous) return "the end comes before the last event";
            out.frames = *frames;
            if (at + 1 < all.size() || lines.cutMidLine) {
                faultLine = at + 2;
                return "text after the end line";
            }
            return {};
        }
        std::string error = parseFrameLine(text, previous, out);
        if (!error.empty()) return error;
        // A line adds to one of the two lists, so the later of their last frames is the last frame
        // read: an event at 120 followed by a check at 300 gives 300.
        previous = out.events.empty() ? 0 : out.events.back().frame;
        if (!out.checkpoints.empty()) previous = std::max(previous, out.checkpoints.back().frame);
    }
    // Reached without an end line. The cut piece is left out, and with no events or checkpoints
    // the run has 0 frames.
    out.truncated = true;
    out.frames = previous;
    return {};
}

// Nine significant digits bring a finite float back exactly; 0.1f is written as 0.100000001.
std::string formatFloat(float value) { return formatString("%.9g", static_cast<double>(value)); }

} // namespace

LoadedRecording loadRecording(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "cannot read recording " + path + ": " + std::strerror(errno)};
    std::stringstream text;
    text << in.rdbuf();
    Recording recording;
    std::size_t faultLine = 0;
    std::string error = parseAll(splitLines(text.str()), recording, faultLine);
    if (!error.empty())
        return {std::nullopt, "bad recording " + path + ", line " + std::to_string(faultLine) + ": " + error};
    return {std::move(recording), {}};
}

RecordingWriter::~RecordingWriter()
{
    // Without finish() the file has no end line, so it loads as truncated.
    if (file_) std::fclose(file_);
}

bool RecordingWriter::open(const std::string& path, std::string& error)
{
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) error = "cannot write recording " + path + ": " + std::strerror(errno);
    return file_ != nullptr;
}

void RecordingWriter::begin(const RunSetup& setup)
{
    if (!file_) return;
    line(kHeader);
    line("seed " + std::to_string(setup.seed));
    line(formatString("surface %d %d", static_cast<int>(setup.surface.width), static_cast<int>(setup.surface.height)));
    line("level " + (setup.level ? std::to_string(*setup.level) : std::string("none")));
    line(std::string("demo ") + (setup.demo ? "yes" : "no"));
    line(std::string("jvm ") + (setup.jvm ? "yes" : "no"));
    std::string host = "host";
    // The loader splits this line at spaces and wants text on both sides of '=', so names and
    // values must hold no spaces and not be empty.
    for (const auto& [name, value] : setup.host) host += " " + name + "=" + value;
    line(host);
    if (!setup.settings) {
        line("settings none");
        return;
    }
    line("settings " + std::to_string(setup.settings->size()));
    // The mark keeps an empty line, or one that reads like an event, recognisable as settings.
    for (const std::string& text : *setup.settings) line("= " + text);
}

void RecordingWriter::write(const InputEvent& event)
{
    if (!file_) return;
    const KindName& entry = entryFor(event.kind);
    std::string text = std::to_string(event.frame) + " " + entry.name;
    if (entry.touch)
        text += " " + std::to_string(event.touchId) + " " + formatFloat(event.point.x) + " " + formatFloat(event.point.y);
    line(text);
}

void RecordingWriter::check(const Checkpoint& checkpoint)
{
    if (!file_) return;
    line(std::to_string(checkpoint.frame) + " check " +
         formatString("%016llx", static_cast<unsigned long long>(checkpoint.hash)));
}

void RecordingWriter::finish(uint64_t frames)
{
    if (!file_) return;
    line("end " + std::to_string(frames));
    std::fclose(file_);
    // Later calls then do nothing, and the destructor doesn't close the file twice.
    file_ = nullptr;
}

void RecordingWriter::line(const std::string& text)
{
    // Every byte, a zero byte in a saved settings line included, so the file reads back as written.
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

} // namespace tf
