// The command line: a table of good lines with what they set, and a table of
// bad ones with the one-line error each must give.
#include <gtest/gtest.h>

#include <functional>

#include "tumblefern/options.h"

using tf::ProgramOptions;

namespace {

// A command line that must parse, with a predicate over the result, so that each row looks only at
// the options it is about.
struct Good {
    std::vector<std::string> args;
    std::function<bool(const ProgramOptions&)> check;
};

TEST(Options, GoodCommandLinesSetWhatTheySay)
{
    // The rows include the edges of the ranges: the seed 2^64 - 1, levels 1 and 10, a surface of
    // one pixel. Both ways of giving a value appear, as the next word and after an equals sign. An
    // option that wants a value takes the next word even if it starts with dashes, so --replay
    // gets a file called --odd-name.
    const Good cases[] = {
        {{}, [](const ProgramOptions& o) { return !o.headless && o.assetDir == "built-in" && !o.size && !o.seed; }},
        {{"--headless", "--frames", "120"}, [](const ProgramOptions& o) { return o.headless && o.frames == 120u; }},
        {{"--headless", "--seconds=2.5"}, [](const ProgramOptions& o) { return o.seconds == 2.5; }},
        {{"--size", "2340x1080"},
         [](const ProgramOptions& o) { return o.size && o.size->width == 2340 && o.size->height == 1080; }},
        {{"--size=1x1"}, [](const ProgramOptions& o) { return o.size && o.size->width == 1; }},
        {{"--seed", "18446744073709551615"}, [](const ProgramOptions& o) { return o.seed == UINT64_MAX; }},
        {{"--level", "1"}, [](const ProgramOptions& o) { return o.level == 1; }},
        {{"--level", "10"}, [](const ProgramOptions& o) { return o.level == 10; }},
        {{"--screenshot", "shots", "--every", "0.5"},
         [](const ProgramOptions& o) { return o.screenshotDir == "shots" && o.everySeconds == 0.5; }},
        {{"--assets", "/tmp/art", "--data-dir", "/tmp/data"},
         [](const ProgramOptions& o) { return o.assetDir == "/tmp/art" && o.dataDir == "/tmp/data"; }},
        {{"--record", "run.txt"}, [](const ProgramOptions& o) { return o.recordFile == "run.txt"; }},
        {{"--replay", "--odd-name"}, [](const ProgramOptions& o) { return o.replayFile == "--odd-name"; }},
        {{"--autoplay", "--fullscreen"}, [](const ProgramOptions& o) { return o.autoplay && o.fullscreen; }},
        {{"--help"}, [](const ProgramOptions& o) { return o.help; }},
        {{"-h"}, [](const ProgramOptions& o) { return o.help; }},
        {{"--version"}, [](const ProgramOptions& o) { return o.version; }},
        {{"--first-frame-time", "--frames", "1"}, [](const ProgramOptions& o) { return o.firstFrameTime; }},
    };
    for (const Good& c : cases) {
        // The second argument is the asset folder that holds when --assets is not given; the empty
        // command line in the first row checks for it.
        tf::ParsedOptions parsed = tf::parseOptions(c.args, "built-in");
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        // An error ends the whole test here, before the predicate can judge the options of a line
        // that was refused.
        ASSERT_EQ(parsed.error, "") << line;
        EXPECT_TRUE(c.check(parsed.options)) << line;
    }
}

// A command line that must be refused, with a piece of the message that shows it was refused for
// the right reason.
struct Bad {
    std::vector<std::string> args;
    const char* errorMentions;
};

TEST(Options, BadCommandLinesGiveOneLineErrors)
{
    // Many rows sit just past a limit that the good table touches: level 11, a seed of 2^64, a
    // side of 0. The number accepted as the largest seed is too big for --frames, and 0.001
    // seconds is refused because at 60 frames a second it is only 0.06 of a frame. Other rows pair
    // options that are fine alone but contradict each other.
    const Bad cases[] = {
        {{"--window"}, "unknown option '--window'"},
        {{"-x"}, "unknown option"},
        {{"headless"}, "unknown option"},
        {{"--size", "0x640"}, "--size"},
        {{"--size", "1136x0"}, "--size"},
        {{"--size", "1136"}, "--size"},
        {{"--size", "1136x640x2"}, "--size"},
        {{"--size", "-5x640"}, "--size"},
        {{"--size", "99999x640"}, "--size"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "12abc"}, "--frames"},
        {{"--frames"}, "needs a value"},
        {{"--seconds", "0"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", " 1"}, "--seconds"},
        {{"--seconds", "1e19"}, "--seconds"},
        {{"--seconds", "0.001"}, "one frame"},
        {{"--frames", "18446744073709551615"}, "--frames"},
        {{"--screenshot", "d", "--every", "1e300"}, "--every"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--level", "0"}, "--level"},
        {{"--level", "11"}, "--level"},
        {{"--level", "one"}, "--level"},
        {{"--every", "1"}, "--every needs --screenshot"},
        {{"--screenshot", ""}, "must not be empty"},
        {{"--headless=yes"}, "takes no value"},
        {{"--frames", "5", "--seconds", "1"}, "not both"},
        {{"--record", "a", "--replay", "b"}, "not both"},
        {{"--autoplay", "--replay", "b"}, "give --autoplay or --replay, not both"},
        {{"--headless", "--fullscreen"}, "--fullscreen needs a window"},
        {{"--size", "800x600", "--fullscreen"}, "not both"},
        {{"--headless", "--frames", "1", "--first-frame-time"}, "--first-frame-time needs a window"},
    };
    for (const Bad& c : cases) {
        tf::ParsedOptions parsed = tf::parseOptions(c.args, "built-in");
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        // A bad line that parses after all fails here too, since its empty error cannot contain
        // the expected words.
        EXPECT_NE(parsed.error.find(c.errorMentions), std::string::npos) << line << " -> " << parsed.error;
        // The message must hold no line break, not even at its end.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << line;
    }
}

} // namespace
