// Recordings: what is written reads back bit for bit, and every way a file
// can be cut short or damaged is one clear error, never a crash.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tumblefern/recording.h"

using tf::InputEvent;

namespace {

class RecordingFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = (std::filesystem::temp_directory_path() /
                 ("tf-recording-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt"))
                    .string();
    }
    void TearDown() override { std::remove(path_.c_str()); }

    void writeText(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    std::string readText()
    {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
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
        return {
            event(0, InputEvent::Kind::TouchBegan, 0, 567.123456f, 1.0f / 3.0f),
            event(0, InputEvent::Kind::TouchMoved, 0, 1e-7f, 639.99994f),
            event(3, InputEvent::Kind::TouchEnded, 0, 12.5f, 0),
            event(3, InputEvent::Kind::TouchCancelled, 2, 0, 0),
            event(9, InputEvent::Kind::BackReleased, 0, 0, 0),
            event(9, InputEvent::Kind::Background, 0, 0, 0),
            event(9, InputEvent::Kind::Foreground, 0, 0, 0),
            event(40, InputEvent::Kind::Resize, 0, 1920, 1080),
        };
    }
    void writeSample()
    {
        tf::RecordingWriter writer;
        std::string error;
        ASSERT_TRUE(writer.open(path_, error)) << error;
        writer.begin(987654321987ull, tf::Size(2340, 1080));
        for (const InputEvent& e : sample()) writer.write(e);
        writer.finish(120);
    }

    std::string path_;
};

TEST_F(RecordingFile, ReadsBackExactlyWhatWasWritten)
{
    writeSample();
    tf::LoadedRecording loaded = tf::loadRecording(path_);
    ASSERT_TRUE(loaded.recording) << loaded.error;
    EXPECT_EQ(loaded.recording->seed, 987654321987ull);
    EXPECT_EQ(loaded.recording->surface.width, 2340);
    EXPECT_EQ(loaded.recording->surface.height, 1080);
    EXPECT_EQ(loaded.recording->frames, 120u);
    EXPECT_EQ(loaded.recording->events, sample());
}

TEST_F(RecordingFile, EveryCutShortOfTheEndIsATruncationError)
{
    writeSample();
    const std::string whole = readText();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        writeText(whole.substr(0, length));
        tf::LoadedRecording loaded = tf::loadRecording(path_);
        ASSERT_FALSE(loaded.recording) << "cut at " << length;
        EXPECT_NE(loaded.error.find("truncated"), std::string::npos) << "cut at " << length << ": " << loaded.error;
        EXPECT_NE(loaded.error.find(path_), std::string::npos);
        EXPECT_EQ(loaded.error.find('\n'), std::string::npos);
    }
}

TEST_F(RecordingFile, DamagedLinesNameTheirFault)
{
    const std::string head = "tumblefern-input 1\nseed 5\nsurface 1136 640\n";
    const struct {
        std::string text;
        const char* mentions;
    } cases[] = {
        {"hello\n", "not a tumblefern input recording"},
        {"tumblefern-input 2\nseed 5\nsurface 1136 640\nend 0\n", "not a tumblefern"},
        {"tumblefern-input 1\nseed -5\nsurface 1136 640\nend 0\n", "line 2: expected 'seed N'"},
        {"tumblefern-input 1\nseed 5\nsurface 0 640\nend 0\n", "line 3: expected 'surface W H'"},
        {head + "4 touch-began 0 1 2\n2 touch-ended 0 1 2\nend 9\n", "line 5: frame 2 comes before"},
        {head + "4 jump 0 1 2\nend 9\n", "unknown event 'jump'"},
        {head + "4 touch-began 0 1\nend 9\n", "wants a touch id and two coordinates"},
        {head + "4 touch-began 0 nan 2\nend 9\n", "wants a touch id"},
        {head + "4 touch-began 99999 1 2\nend 9\n", "wants a touch id"},
        {head + "4 back now\nend 9\n", "unexpected text"},
        {head + "4 resize 0 640\nend 9\n", "resize wants"},
        {head + "x touch-began 0 1 2\nend 9\n", "expected a frame number"},
        {head + "99999999999999999999999 back\nend 9\n", "expected a frame number"},
        {head + "12 back\nend 9\n", "the end comes before"},
        {head + "end 9\n3 back\n", "text after the end line"},
        {head + std::string(300, '7') + "\nend 9\n", "line too long"},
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
    tf::LoadedRecording loaded = tf::loadRecording(path_ + ".absent");
    EXPECT_FALSE(loaded.recording);
    EXPECT_NE(loaded.error.find("cannot read recording"), std::string::npos);
}

} // namespace
