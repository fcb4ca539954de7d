// Recordings: what is written reads back bit for bit, a file cut short after
// its setup reads as far as it goes, and every damage is one clear error,
// never a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tumblefern/recording.h"

using tf::InputEvent;

namespace {

// Gives each test a file path of its own and one sample run, whose parts are built by separate
// functions so that a test can write them and later compare what was loaded with the same values.
class RecordingFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests that run at the same time, in one process
        // or several, off each other's files. Nothing is created yet.
        path_ = (std::filesystem::temp_directory_path() /
                 ("tf-recording-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt"))
                    .string();
    }
    // The result is ignored because a test may never have written the file.
    void TearDown() override { std::remove(path_.c_str()); }

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test loads it. Each call replaces the former content, which the test of cut files relies on.
    // Binary mode keeps line ends and zero bytes as given.
    void writeText(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    std::string readText()
    {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The events are in frame order, as the loader demands, and several share a frame, so their
    // order within it has to survive as well.
    std::vector<InputEvent> sample() const
    {
        auto event = [](uint64_t frame, InputEvent::Kind kind, int id, float x, float y) {
            InputEvent e;
            e.frame = frame;
            e.kind = kind;
            e.touchId = id;
            e.point = {x, y};
            return e;
        };
        // Values such as 1/3 and 1e-7 have no short exact decimal form; they come back equal only
        // if the writer puts out enough digits.
        return {
            event(0, InputEvent::Kind::TouchBegan, 0, 567.123456f, 1.0f / 3.0f),
            event(0, InputEvent::Kind::TouchMoved, 0, 1e-7f, 639.99994f),
            event(3, InputEvent::Kind::TouchEnded, 0, 12.5f, 0),
            event(3, InputEvent::Kind::TouchCancelled, 2, 0, 0),
            event(9, InputEvent::Kind::BackReleased, 0, 0, 0),
            event(9, InputEvent::Kind::Background, 0, 0, 0),
            event(9, InputEvent::Kind::Foreground, 0, 0, 0),
            event(40, InputEvent::Kind::TouchBegan, 1, 1920, 1080),
        };
    }
    static tf::RunSetup sampleSetup()
    {
        tf::RunSetup setup;
        setup.seed = 987654321987ull;
        setup.surface = tf::Size(2340, 1080);
        setup.level = 10;
        setup.jvm = true;
        setup.host = {{"tumblefern.ad.interstitialDelay", "45"}, {"tumblefern.ad.bannerHeight", "50"}};
        // The empty line must be kept as a line, and the last one must not be taken for the
        // recording's own end line although it starts with the same word.
        setup.settings = std::vector<std::string>{"tumblefern-settings 1", "b 1 First_Time", "", "end 2 5fa8b930"};
        return setup;
    }
    // Both hashes start with zero digits, which must not be lost: the loader refuses a hash as
    // short as 12345.
    static std::vector<tf::Checkpoint> sampleChecks() { return {{9, 0x0123456789abcdefull}, {40, 7}}; }
    // It returns void because ASSERT_TRUE leaves the function with a plain return. The writer is
    // local, so it is gone before the caller reads the file.
    void writeSample()
    {
        tf::RecordingWriter writer;
        std::string error;
        ASSERT_TRUE(writer.open(path_, error)) << error;
        writer.begin(sampleSetup());
        std::vector<InputEvent> events = sample();
        for (std::size_t i = 0; i < events.size(); ++i) {
            writer.write(events[i]);
            // Event 6 is the last of frame 9, so the checkpoint follows everything that happened
            // in its frame. Written earlier, it would stand among that frame's events.
            if (i == 6) writer.check(sampleChecks()[0]);
        }
        writer.check(sampleChecks()[1]);
        // The run goes on for 80 frames after the last event at frame 40, so the total can be read
        // only from the end line.
        writer.finish(120);
    }

    std::string path_;
};

TEST_F(RecordingFile, ReadsBackExactlyWhatWasWritten)
{
    writeSample();
    tf::LoadedRecording loaded = tf::loadRecording(path_);
    ASSERT_TRUE(loaded.recording) << loaded.error;
    EXPECT_EQ(loaded.recording->setup, sampleSetup());
    EXPECT_EQ(loaded.recording->frames, 120u);
    EXPECT_FALSE(loaded.recording->truncated);
    EXPECT_EQ(loaded.recording->events, sample());
    EXPECT_EQ(loaded.recording->checkpoints, sampleChecks());
}

// A damaged settings file the run found (here, a zero byte inside a line) is recorded byte for
// byte, so its replay starts from the same damage.
TEST_F(RecordingFile, ASettingsLineWithAZeroByteReadsBackWhole)
{
    tf::RunSetup setup = sampleSetup();
    // The explicit length of 11 is needed: built from the bare literal, the string would stop at
    // the zero byte and hold only "b 1".
    setup.settings = std::vector<std::string>{"tumblefern-settings 1", std::string("b 1\0\x02 Sound", 11)};
    {
        tf::RecordingWriter writer;
        std::string error;
        ASSERT_TRUE(writer.open(path_, error)) << error;
        writer.begin(setup);
        writer.finish(5);
    }
    tf::LoadedRecording loaded = tf::loadRecording(path_);
    ASSERT_TRUE(loaded.recording) << loaded.error;
    EXPECT_EQ(loaded.recording->setup, setup);
}

// A crash or a kill can stop the file anywhere: inside the setup it cannot be
// replayed; after it, the replay runs to the last frame the file shows whole.
TEST_F(RecordingFile, EveryCutShortOfTheEndReadsToItsLastWholeFrame)
{
    writeSample();
    const std::string whole = readText();
    // This is the newline that closes the last setup line. A cut of setupEnd characters still
    // lacks it, and one character more makes the setup whole.
    const std::size_t setupEnd = whole.find("\n0 touch-began");
    // The longest cut leaves off two characters, so the end line is never whole. With "end 120"
    // cut to "end 12", the loader must report a truncated file, not a run of 12 frames.
    for (std::size_t length = 0; length + 1 < whole.size(); ++length) {
        writeText(whole.substr(0, length));
        tf::LoadedRecording loaded = tf::loadRecording(path_);
        if (length <= setupEnd) {
            ASSERT_FALSE(loaded.recording) << "cut at " << length;
            EXPECT_NE(loaded.error.find("truncated"), std::string::npos) << "cut at " << length << ": " << loaded.error;
            EXPECT_NE(loaded.error.find(path_), std::string::npos);
            EXPECT_EQ(loaded.error.find('\n'), std::string::npos);
            continue;
        }
        ASSERT_TRUE(loaded.recording) << "cut at " << length << ": " << loaded.error;
        const tf::Recording& r = *loaded.recording;
        EXPECT_TRUE(r.truncated);
        EXPECT_EQ(r.setup, sampleSetup());
        std::vector<InputEvent> all = sample();
        // The comparison below reads as many sample events as were loaded, so a longer list would
        // run past the end of the sample.
        ASSERT_LE(r.events.size(), all.size());
        EXPECT_TRUE(std::equal(r.events.begin(), r.events.end(), all.begin())) << "cut at " << length;
        // Without an end line the last event or checkpoint gives the frame count. A cut right
        // after the setup gives 0, and one inside the line of frame 40's event gives 9.
        uint64_t last = r.events.empty() ? 0 : r.events.back().frame;
        if (!r.checkpoints.empty()) last = std::max(last, r.checkpoints.back().frame);
        EXPECT_EQ(r.frames, last) << "cut at " << length;
    }
}

TEST_F(RecordingFile, DamagedLinesNameTheirFault)
{
    const std::string setup = "level none\ndemo no\njvm no\nhost\nsettings none\n";
    const std::string head = "tumblefern-input 2\nseed 5\nsurface 1136 640\n" + setup;
    // The loader reports the first fault it meets, so rows that break an early setup line can
    // leave out later ones. A setup line after an event is read as an event and fails for want of
    // a frame number. The last row gives its length because its text begins with a zero byte.
    const struct {
        std::string text;
        const char* mentions;
    } cases[] = {
        {"hello\n", "not a tumblefern input recording"},
        {"tumblefern-input 1\nseed 5\nsurface 1136 640\nend 0\n", "not a tumblefern"},
        {"tumblefern-input 2\nseed -5\nsurface 1136 640\n" + setup + "end 0\n", "line 2: expected 'seed N'"},
        {"tumblefern-input 2\nseed 5\nsurface 0 640\n" + setup + "end 0\n", "line 3: expected 'surface W H'"},
        {"tumblefern-input 2\nseed 5\nsurface 1136 640\nlevel 11\ndemo no\njvm no\nhost\nend 0\n", "line 4: expected 'level N'"},
        {"tumblefern-input 2\nseed 5\nsurface 1136 640\nlevel 3\ndemo maybe\njvm no\nhost\nend 0\n", "line 5: expected 'demo"},
        {"tumblefern-input 2\nseed 5\nsurface 1136 640\nlevel 3\ndemo no\njvm yes\nhost a=1 b\nend 0\n", "line 7: expected 'host NAME=VALUE"},
        {head + "4 back\nhost a=b\nend 9\n", "expected a frame number"},
        {"tumblefern-input 2\nseed 5\nsurface 1136 640\nlevel 3\ndemo no\njvm no\nhost\nsettings some\nend 0\n",
         "line 8: expected 'settings none' or 'settings N'"},
        {"tumblefern-input 2\nseed 5\nsurface 1136 640\nlevel 3\ndemo no\njvm no\nhost\nsettings 2\n= a\nb\nend 0\n",
         "line 10: expected a line of the settings file"},
        {head + "4 check 12345\nend 9\n", "check wants a state hash"},
        {head + "4 check 0123456789ABCDEF\nend 9\n", "check wants a state hash"},
        {head + "4 touch-began 0 1 2\n2 touch-ended 0 1 2\nend 9\n", "line 10: frame 2 comes before"},
        {head + "4 jump 0 1 2\nend 9\n", "unknown event 'jump'"},
        {head + "4 touch-began 0 1\nend 9\n", "wants a touch id and two coordinates"},
        {head + "4 touch-began 0 nan 2\nend 9\n", "wants a touch id"},
        {head + "4 touch-began 99999 1 2\nend 9\n", "wants a touch id"},
        {head + "4 back now\nend 9\n", "unexpected text"},
        {head + "4 resize 1280 800\nend 9\n", "unknown event 'resize'"},
        {head + "x touch-began 0 1 2\nend 9\n", "expected a frame number"},
        {head + "99999999999999999999999 back\nend 9\n", "expected a frame number"},
        {head + "12 back\nend 9\n", "the end comes before"},
        {head + "end 9\n3 back\n", "text after the end line"},
        {head + std::string(1200, '7') + "\nend 9\n", "line too long"},
        {std::string("\0\1\2", 3), "not a tumblefern"},
    };
    for (const auto& c : cases) {
        writeText(c.text);
        tf::LoadedRecording loaded = tf::loadRecording(path_);
        EXPECT_FALSE(loaded.recording) << c.text;
        EXPECT_NE(loaded.error.find(c.mentions), std::string::npos) << c.text << " -> " << loaded.error;
    }
}

TEST_F(RecordingFile, AMissingFileIsAnError)
{
    // A file that cannot be opened has its own message, unlike an empty one, which counts as
    // truncated.
    tf::LoadedRecording loaded = tf::loadRecording(path_ + ".absent");
    EXPECT_FALSE(loaded.recording);
    EXPECT_NE(loaded.error.find("cannot read recording"), std::string::npos);
}

} // namespace
