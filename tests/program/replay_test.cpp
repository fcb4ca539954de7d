// Record and replay: a headless run of the demo with random motion and
// scripted taps is recorded, then replayed through the program's command
// line; the replay must end in the same state. A different tap must not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/director/director.h"
#include "engine/nodes/scene.h"
#include "platform/headless/state_hash.h"
#include "tumblefern/program.h"
#include "tumblefern/session.h"

using tf::InputEvent;

namespace {

namespace fs = std::filesystem;

// One event and the moment it is sent. `frame` is compared with the number of frames already run,
// so an entry at 20 goes in after 20 frames and before the next. A script must be sorted by frame:
// recordRun walks it with a single index, and an entry whose frame has passed holds back all that
// follow.
struct Scripted {
    uint64_t frame;
    InputEvent::Kind kind;
    tf::Vec2 viewPixels;
};

class RecordReplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test binaries running side by side out of each other's folder;
        // tests within one process reuse the name, which TearDown has removed by then.
        folder_ = fs::temp_directory_path() / ("tf-replay-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    tf::ProgramOptions options(uint64_t frames) const
    {
        tf::ProgramOptions o;
        o.headless = true;
        o.demo = true;
        o.frames = frames;
        // A fixed seed, so that two recordings in one test can differ only through their scripts.
        o.seed = 20240611;
        o.dataDir = (folder_ / "data").string();
        o.assetDir = folder_.string();
        o.recordFile = (folder_ / "run.txt").string();
        return o;
    }

    // Runs the demo with the script, recording it; returns the final summary.
    nlohmann::json recordRun(const std::vector<Scripted>& script, uint64_t frames)
    {
        std::string error;
        int status = 0;
        auto session = tf::Session::create(options(frames), error, status);
        EXPECT_TRUE(session) << error;
        // EXPECT_TRUE does not leave the function, and ASSERT_TRUE cannot be used in one that
        // returns a value, so a failed creation returns a null JSON value here before the session
        // is dereferenced.
        if (!session) return {};
        EXPECT_TRUE(session->isDemo());
        tf::Size surface = session->surface();
        session->launch(nullptr, [surface](const std::string& title) { return tf::GLView::createPlain(title, surface); });
        std::size_t next = 0;
        while (!session->done(true)) {
            // Sends every entry due at this frame count, in script order, before the frame runs:
            // at 80 both the Background and the Foreground go out with no frame between them.
            for (; next < script.size() && script[next].frame == session->framesRun(); ++next) {
                InputEvent event;
                event.kind = script[next].kind;
                event.point = script[next].viewPixels;
                session->send(event);
            }
            session->frame();
        }
        return nlohmann::json::parse(session->summaryJson());
    }

    nlohmann::json replayRun()
    {
        std::ostringstream out, errors;
        // Neither seed nor frame count is passed, so the values the tests compare have to come out
        // of the recording. recordRun must have written run.txt first.
        int status = tf::runProgram({"--demo", "--headless", "--replay", (folder_ / "run.txt").string(), "--data-dir",
                                     (folder_ / "data").string(), "--assets", folder_.string()},
                                    "unused", out, errors);
        EXPECT_EQ(status, 0) << errors.str();
        return nlohmann::json::parse(out.str());
    }

    fs::path folder_;
};

// Button at design (568, 110) is view pixel (568, 530) on the default surface.
const std::vector<Scripted> kTaps = {
    {20, InputEvent::Kind::TouchBegan, {200, 150}},
    {22, InputEvent::Kind::TouchMoved, {260, 170}},
    {23, InputEvent::Kind::TouchEnded, {300, 180}},
    {50, InputEvent::Kind::TouchBegan, {568, 530}},
    {52, InputEvent::Kind::TouchEnded, {568, 530}},
    {80, InputEvent::Kind::Background, {}},
    {80, InputEvent::Kind::Foreground, {}},
    {90, InputEvent::Kind::TouchBegan, {900, 100}},
    {91, InputEvent::Kind::TouchEnded, {900, 100}},
    {130, InputEvent::Kind::TouchBegan, {568, 530}},
    {131, InputEvent::Kind::TouchEnded, {568, 530}},
    {150, InputEvent::Kind::TouchBegan, {300, 300}},
    {151, InputEvent::Kind::TouchEnded, {300, 300}},
};

TEST_F(RecordReplay, AReplayEndsInTheRecordedState)
{
    nlohmann::json recorded = recordRun(kTaps, 160);
    nlohmann::json replayed = replayRun();
    EXPECT_EQ(recorded["frames"], 160);
    EXPECT_EQ(replayed["frames"], 160);
    EXPECT_EQ(recorded["scene"], "Demo_Meadow") << "two button taps swap the screen there and back";
    EXPECT_EQ(replayed["scene"], recorded["scene"]);
    EXPECT_EQ(replayed["seed"], recorded["seed"]);
    EXPECT_EQ(replayed["state_hash"], recorded["state_hash"]);
}

TEST_F(RecordReplay, TheHashSeesADifferentTap)
{
    nlohmann::json first = recordRun(kTaps, 160);
    std::vector<Scripted> moved = kTaps;
    // The last tap (began and ended) lands elsewhere.
    moved[moved.size() - 2].viewPixels = {900, 200};
    moved.back().viewPixels = {900, 200};
    nlohmann::json second = recordRun(moved, 160);
    // Both runs have to finish on the same screen, so that the differing hash below comes from
    // what the tap did within it and not from another scene.
    EXPECT_EQ(first["scene"], second["scene"]);
    EXPECT_NE(first["state_hash"], second["state_hash"]);
}

TEST_F(RecordReplay, ARecordingCutShortReplaysToItsCutWithOneWarning)
{
    recordRun(kTaps, 160);
    fs::path file = folder_ / "run.txt";
    std::string text;
    {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        text = s.str();
    }
    // Killed while writing the touch of frame 90: the last whole line is the foreground of frame 80.
    std::size_t cut = text.find("90 touch-began") + 5;
    // The cut keeps "90 to", five characters of the touch line, and drops the rest. The stream is
    // a temporary, so the shortened file is flushed and closed at the end of this statement,
    // before the replay opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text.substr(0, cut);
    std::ostringstream out, errors;
    int status = tf::runProgram({"--headless", "--replay", file.string(), "--data-dir", (folder_ / "data").string(),
                                 "--assets", folder_.string()},
                                "unused", out, errors);
    EXPECT_EQ(status, 0) << errors.str();
    EXPECT_NE(errors.str().find("warning: the recording " + file.string() + " is cut short"), std::string::npos)
        << errors.str();
    // The first newline being the last character means exactly one line. With no output both sides
    // would equal npos, so this check leans on the one before it, which requires the warning text.
    EXPECT_EQ(errors.str().find('\n'), errors.str().size() - 1) << "one line";
    EXPECT_EQ(nlohmann::json::parse(out.str())["frames"], 80);
}

// A game that plays differently from the one that recorded: the replay ends at
// the first checkpoint whose state differs, and says so.
TEST_F(RecordReplay, AChangedGameFailsTheReplayAtTheFirstDivergingCheckpoint)
{
    // The script ends at frame 151, so the recorded run goes on without input up to 700, past both
    // frame 400 and frame 600.
    recordRun(kTaps, 700);
    tf::ProgramOptions o;
    o.headless = true;
    o.replayFile = (folder_ / "run.txt").string();
    o.dataDir = (folder_ / "data").string();
    o.assetDir = folder_.string();
    std::string error;
    int status = 0;
    auto session = tf::Session::create(o, error, status);
    ASSERT_TRUE(session) << error;
    EXPECT_TRUE(session->isDemo()) << "the recording says it ran the demo";
    tf::Size surface = session->surface();
    session->launch(nullptr, [surface](const std::string& title) { return tf::GLView::createPlain(title, surface); });
    while (!session->done(true)) {
        // True after the 400th frame has run, so the shift of one unit is made once and first
        // counts in the frame after it.
        session->frame();
        // The change: from frame 400 on, something in the scene stands elsewhere.
        if (session->framesRun() == 400) {
            tf::Node* first = tf::Director::getInstance()->getRunningScene()->getChildren().front();
            first->setPositionX(first->getPositionX() + 1);
        }
    }
    // The replay stops 100 frames short of the recorded 700, so done() has to turn true at the
    // divergence and not only at the end of the recording.
    EXPECT_EQ(session->framesRun(), 600u);
    EXPECT_NE(session->divergence().find("at frame 600"), std::string::npos) << session->divergence();
}

TEST_F(RecordReplay, AReplayRefusesACommandLineThatAsksForAnotherRun)
{
    recordRun(kTaps, 40);
    // The first string of each pair is the option that the refusal has to name: {"--seed", "1"}
    // contradicts the recorded 20240611, and the message must contain "--seed differs".
    for (const std::vector<std::string>& extra : std::vector<std::vector<std::string>>{
             {"--seed", "1"}, {"--size", "800x480"}, {"--level", "3"}}) {
        std::vector<std::string> args = {"--headless", "--replay", (folder_ / "run.txt").string(), "--data-dir",
                                         (folder_ / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::ostringstream out, errors;
        EXPECT_EQ(tf::runProgram(args, "unused", out, errors), 2) << extra[0];
        EXPECT_NE(errors.str().find(extra[0] + " differs"), std::string::npos) << errors.str();
    }
}

} // namespace
