/*
 * Turns the command-line words into ProgramOptions by looking each one up in a table whose row
 * holds the setter that checks and stores its value. A setter reports trouble as text and success
 * as an empty string, and parsing stops at the first trouble. A second table then looks for
 * options that contradict each other. A failed parse hands back fresh options next to its message,
 * so half-filled ones don't get out.
 */
#include "tumblefern/options.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tf {

namespace {

using Setter = std::string (*)(ProgramOptions&, const std::string& value);

struct OptionSpec {
    const char* name;
    const char* valueName;  // null for a flag
    const char* help;
    // Checks the value and stores it, returning an error text or an empty string; a flag's setter
    // gets an empty value.
    Setter set;
};

// The text must be a number from end to end: from_chars skips no spaces and takes no plus sign, so
// "+5" and "12x" give nothing, as does a number too large for T. A minus is read when T is signed,
// so callers with an int check the lower bound themselves.
template <typename T>
std::optional<T> wholeNumber(const std::string& text)
{
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The longest run an option may ask for: about 115 days of game time. Larger
// numbers are typing slips (and past 2^64 frames they would wrap to nothing).
constexpr double kLongestRunSeconds = 1e7;
constexpr uint64_t kLongestRunFrames = static_cast<uint64_t>(kLongestRunSeconds * 60);
constexpr double kOneFrame = 1.0 / 60;

// Seconds from `lowest` up to the longest run, written as a plain number.
std::optional<double> secondsInRange(const std::string& text, double lowest)
{
    // strtod would skip a leading space and accept a sign, so both are refused before it runs.
    if (text.empty() || text.front() == ' ' || text.front() == '+' || text.front() == '-') return std::nullopt;
    // strtod leaves errno alone on success, so an old error must be cleared for the check below to
    // mean anything.
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // The end pointer catches trailing text, and isfinite catches "inf" and "nan", which strtod
    // reads without complaint. The slack of 1e-9 admits one frame written with its digits cut
    // short: 0.016666666 lies about 7e-10 below 1/60 and passes. Zero needs its own test, because
    // with a lowest of 0 the slack would let it through.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value) || value <= 0 ||
        value < lowest - 1e-9 || value > kLongestRunSeconds)
        return std::nullopt;
    return value;
}

// Splits at the first 'x', so "640x480x2" leaves "480x2" for the height, which is not a whole
// number and is refused.
std::optional<Size> surfaceSize(const std::string& text)
{
    auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto w = wholeNumber<int>(text.substr(0, x));
    auto h = wholeNumber<int>(text.substr(x + 1));
    constexpr int kLargest = 16384;
    if (!w || !h || *w < 1 || *h < 1 || *w > kLargest || *h > kLargest) return std::nullopt;
    return Size(static_cast<float>(*w), static_cast<float>(*h));
}

// Shared by the path options. An empty value, as from "--record=", is refused because the conflict
// checks take an empty path to mean that the option was not given.
std::string path(std::string& target, const std::string& value, const char* what)
{
    if (value.empty()) return std::string(what) + " must not be empty";
    target = value;
    return {};
}

// --help lists the rows in this order. A setter overwrites what an earlier use stored, so of two
// --level options the last one counts.
const OptionSpec kOptions[] = {
    {"--help", nullptr, "list these options and exit (also -h)",
     [](ProgramOptions& o, const std::string&) { o.help = true; return std::string(); }},
    {"--version", nullptr, "print the game's version and exit",
     [](ProgramOptions& o, const std::string&) { o.version = true; return std::string(); }},
    {"--headless", nullptr, "run without a window on the virtual clock, as fast as it can",
     [](ProgramOptions& o, const std::string&) { o.headless = true; return std::string(); }},
    {"--frames", "N", "stop after N frames (1/60 s each)",
     [](ProgramOptions& o, const std::string& v) {
         auto n = wholeNumber<uint64_t>(v);
         if (!n || *n == 0 || *n > kLongestRunFrames)
             return "--frames wants a whole number from 1 to " + std::to_string(kLongestRunFrames) + ", not '" + v + "'";
         o.frames = *n;
         return std::string();
     }},
    {"--seconds", "S", "stop after S seconds of game time",
     [](ProgramOptions& o, const std::string& v) {
         o.seconds = secondsInRange(v, kOneFrame);
         return o.seconds ? std::string() : "--seconds wants a number from 0.0167 (one frame) to 1e7, not '" + v + "'";
     }},
    {"--screenshot", "DIR", "write PNG frames into DIR: the first frame, every scene change and every --every seconds",
     [](ProgramOptions& o, const std::string& v) { return path(o.screenshotDir, v, "--screenshot"); }},
    {"--every", "S", "with --screenshot, also write a frame every S seconds of game time",
     [](ProgramOptions& o, const std::string& v) {
         // A lowest of 0 admits any positive interval; 0 itself is kept for "no interval given".
         auto s = secondsInRange(v, 0);
         if (!s) return "--every wants a number above 0 and at most 1e7, not '" + v + "'";
         o.everySeconds = *s;
         return std::string();
     }},
    {"--seed", "N", "seed the random source with N (default: from the system's entropy)",
     [](ProgramOptions& o, const std::string& v) {
         o.seed = wholeNumber<uint64_t>(v);
         return o.seed ? std::string() : "--seed wants a whole number, not '" + v + "'";
     }},
    {"--data-dir", "DIR", "keep the settings file in DIR",
     [](ProgramOptions& o, const std::string& v) { return path(o.dataDir, v, "--data-dir"); }},
    {"--assets", "DIR", "load the game's art and sounds from DIR",
     [](ProgramOptions& o, const std::string& v) { return path(o.assetDir, v, "--assets"); }},
    {"--record", "FILE", "write every input event, with its frame number, to FILE",
     [](ProgramOptions& o, const std::string& v) { return path(o.recordFile, v, "--record"); }},
    {"--replay", "FILE", "replay the run recorded in FILE, frame by frame, with the setup it recorded",
     [](ProgramOptions& o, const std::string& v) { return path(o.replayFile, v, "--replay"); }},
    {"--level", "N", "start level N (1 to 10) directly",
     [](ProgramOptions& o, const std::string& v) {
         auto n = wholeNumber<int>(v);
         if (!n || *n < 1 || *n > 10) return "--level wants a level from 1 to 10, not '" + v + "'";
         o.level = *n;
         return std::string();
     }},
    {"--autoplay", nullptr, "let the bot play through the levels",
     [](ProgramOptions& o, const std::string&) { o.autoplay = true; return std::string(); }},
    {"--demo", nullptr, "run the engine's demo scene instead of the game",
     [](ProgramOptions& o, const std::string&) { o.demo = true; return std::string(); }},
    {"--family-safe", nullptr, "the family-safe advertisement policy: fewer, later and confirmed advertisements",
     [](ProgramOptions& o, const std::string&) { o.familySafe = true; return std::string(); }},
    {"--no-jvm", nullptr, "start no Java VM: the host's advertisement and vibration calls do nothing",
     [](ProgramOptions& o, const std::string&) { o.noJvm = true; return std::string(); }},
    {"--size", "WxH", "a surface of W by H pixels (default 1136x640)",
     [](ProgramOptions& o, const std::string& v) {
         o.size = surfaceSize(v);
         return o.size ? std::string() : "--size wants WxH with both from 1 to 16384 pixels, not '" + v + "'";
     }},
    {"--fullscreen", nullptr, "fill the screen with the window",
     [](ProgramOptions& o, const std::string&) { o.fullscreen = true; return std::string(); }},
    {"--first-frame-time", nullptr,
     "log the wall-clock time (seconds since 1970) at which the window's first frame is on screen",
     [](ProgramOptions& o, const std::string&) { o.firstFrameTime = true; return std::string(); }},
};

// Matches the full name, so a shortened "--head" finds nothing; null tells the caller that the
// option is unknown.
const OptionSpec* findOption(const std::string& name)
{
    for (const OptionSpec& entry : kOptions)
        if (name == entry.name) return &entry;
    return nullptr;
}

struct Conflict {
    bool (*applies)(const ProgramOptions&);
    const char* message;
};

// These rows look at the finished options, so the order of words on the command line makes no
// difference. The first row that applies gives the message, and a second conflict goes unreported.
const Conflict kConflicts[] = {
    {[](const ProgramOptions& o) { return o.frames && o.seconds; }, "give --frames or --seconds, not both"},
    {[](const ProgramOptions& o) { return o.everySeconds > 0 && o.screenshotDir.empty(); },
     "--every needs --screenshot DIR"},
    {[](const ProgramOptions& o) { return !o.recordFile.empty() && !o.replayFile.empty(); },
     "give --record or --replay, not both"},
    // A recording of the bot holds its touches already.
    {[](const ProgramOptions& o) { return o.autoplay && !o.replayFile.empty(); }, "give --autoplay or --replay, not both"},
    {[](const ProgramOptions& o) { return o.headless && o.fullscreen; }, "--fullscreen needs a window, not --headless"},
    {[](const ProgramOptions& o) { return o.fullscreen && o.size; }, "give --size or --fullscreen, not both"},
    {[](const ProgramOptions& o) { return o.headless && o.firstFrameTime; },
     "--first-frame-time needs a window, not --headless"},
    {[](const ProgramOptions& o) { return o.demo && (o.level || o.autoplay); }, "--demo runs no levels"},
};

} // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args, const std::string& defaultAssets)
{
    ParsedOptions result;
    result.options.assetDir = defaultAssets;
    auto fail = [](std::string message) { return ParsedOptions{ProgramOptions{}, std::move(message)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i] == "-h" ? "--help" : args[i];
        std::optional<std::string> value;
        // Splits at the first '=' and no further, so "--data-dir=a=b" gives the value "a=b". The
        // value is copied out before the name is shortened, as both come from the same string.
        if (auto eq = name.find('='); eq != std::string::npos && name.rfind("--", 0) == 0) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const OptionSpec* entry = findOption(name);
        if (!entry) return fail("unknown option '" + name + "' (see --help)");
        if (!entry->valueName && value) return fail(name + " takes no value");
        if (entry->valueName && !value) {
            if (i + 1 >= args.size()) return fail(name + " needs a value: " + entry->valueName);
            // Takes the next word as it stands, even one that begins with "--", and steps past it
            // so the loop doesn't read it as an option.
            value = args[++i];
        }
        std::string error = entry->set(result.options, value.value_or(""));
        if (!error.empty()) return fail(error);
    }
    for (const Conflict& conflict : kConflicts)
        if (conflict.applies(result.options)) return fail(conflict.message);
    return result;
}

std::string helpText()
{
    std::string text = "usage: tumblefern [options]\n\nPlays Tumblefern in a window, or headless for tests and screenshots.\n\n";
    for (const OptionSpec& entry : kOptions) {
        std::string left = std::string("  ") + entry.name + (entry.valueName ? std::string(" ") + entry.valueName : "");
        // Lines the help up at column 22: "  --seed N" has 10 characters and gets 12 spaces. A
        // left part of 22 or more gets two spaces, so the words don't run together.
        if (left.size() < 22) left.resize(22, ' ');
        else left += "  ";
        text += left + entry.help + "\n";
    }
    text += "\nAt the end one line of JSON on standard output sums the run up.\n";
    return text;
}

std::string versionText() { return std::string("tumblefern ") + TF_VERSION + "\n"; }

} // namespace tf
