/*
 * Carries one run from its options to its summary line. create() settles the options against a
 * replay's recorded setup and prepares process-wide state such as the director, the random numbers
 * and the counters; launch() starts the application and hands the recorder its setup; frame() is
 * then repeated until done() is true, and the destructor closes up. The director's frame count is
 * the common clock for replay events, checkpoints and the frame limit. Because that state is
 * process-wide, two sessions must not overlap.
 */
#include "tumblefern/session.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/media/texture.h"
#include "engine/nodes/scene.h"
#include "platform/headless/state_hash.h"
#include "tumblefern/ads_requested.h"
#include "tumblefern/game_services.h"
#include "tumblefern/levels_completed.h"
#include "tumblefern/stop_signals.h"

namespace tf {

namespace {
// Frames for a span of game time: done in the frame where frames / 60 reaches it.
uint64_t framesFor(double seconds) { return static_cast<uint64_t>(std::ceil(seconds * 60.0 - 6e-5)); }

// The host stand-ins' setting of the family-safe policy, as a recording keeps it.
const std::pair<std::string, std::string> kFamilySafeHost{"tumblefern.ad.policy", "family-safe"};

bool differ(Size a, Size b) { return a.width != b.width || a.height != b.height; }

// Leaves `error` untouched on success. create() tests the string rather than a return value, so it
// has to arrive there empty.
std::string prepareDataFolder(const std::string& asked, std::string& error)
{
    std::string folder = asked.empty() ? KeyValueStore::defaultDataFolder() : asked;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) error = "cannot make the data folder " + folder + ": " + ec.message();
    return folder;
}
} // namespace

// The lines of a text file, or none when it cannot be read.
std::optional<std::vector<std::string>> fileLines(const std::string& path)
{
    // Binary mode keeps any '\r' as part of its line, so replaySettingsFile() can write the same
    // line endings back.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A replay keeps its settings apart from the player's, starting from the recorded ones.
std::string replaySettingsFile(const std::string& dataFolder, const RunSetup& setup, std::string& error)
{
    std::string path = dataFolder + "/replay-settings.txt";
    std::error_code ec;
    // Removed even when nothing will be written: a file left by an earlier replay would otherwise
    // supply settings to a recording that had none.
    std::filesystem::remove(path, ec);
    if (!setup.settings) return path;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : *setup.settings) out << line << '\n';
    // Closing flushes the buffer, so a write that fails only then still shows in the stream state
    // tested next.
    out.close();
    if (!out) error = "cannot write " + path;
    return path;
}

// A command line that asks a replay for something its recording did not do.
std::string setupConflict(const ProgramOptions& options, const RunSetup& setup)
{
    // An option left out is no conflict, as create() fills it in from the recording. A level asked
    // for when the recording has none does conflict, because an empty optional differs from any
    // value.
    if (options.seed && *options.seed != setup.seed) return "--seed differs from the seed of the recording";
    if (options.size && differ(*options.size, setup.surface)) return "--size differs from the surface of the recording";
    if (options.level && options.level != setup.level) return "--level differs from the level of the recording";
    if (options.demo && !setup.demo) return "--demo differs from the recording, which runs the game";
    if (options.noJvm && setup.jvm) return "--no-jvm differs from the recording, which ran the Java VM";
    return {};
}

// Failures up to the setup check leave `exitStatus` at 2, later ones at 1. Each early return also
// runs ~Session(), possibly before the recorder is open or a director exists.
std::unique_ptr<Session> Session::create(const ProgramOptions& options, std::string& error, int& exitStatus)
{
    std::unique_ptr<Session> s(new Session());
    s->options_ = options;
    exitStatus = 2;
    if (!options.replayFile.empty()) {
        LoadedRecording loaded = loadRecording(options.replayFile);
        if (!loaded.recording) {
            error = loaded.error;
            return nullptr;
        }
        s->replay_ = std::move(loaded.recording);
        const RunSetup& setup = s->replay_->setup;
        error = setupConflict(options, setup);
        if (!error.empty()) return nullptr;
        // From here the recording's values stand in for the command line, so the code below reads
        // one set of options. The family-safe flag is derived from the recorded host settings,
        // whatever the command line said.
        s->options_.level = setup.level;
        s->options_.demo = setup.demo;
        s->options_.noJvm = !setup.jvm;
        s->hostSettings_ = setup.host;
        s->options_.familySafe = std::find(setup.host.begin(), setup.host.end(), kFamilySafeHost) != setup.host.end();
    }
    const ProgramOptions& o = s->options_;
    exitStatus = 1;
    std::string dataFolder = prepareDataFolder(o.dataDir, error);
    if (!error.empty()) return nullptr;
    if (!o.recordFile.empty() && !s->recorder_.open(o.recordFile, error)) return nullptr;

    // A frame count wins over seconds, and both win over the recording's length. For example, 2.5
    // seconds gives 150 frames and 2.51 gives 151, rounded up.
    if (o.frames) s->frameLimit_ = o.frames;
    else if (o.seconds) s->frameLimit_ = framesFor(*o.seconds);
    else if (s->replay_) s->frameLimit_ = s->replay_->frames;
    if (s->replay_) s->surface_ = s->replay_->setup.surface;
    else if (o.size) s->surface_ = *o.size;

    // The lines are read before the store is given this path, so they show the file as it was
    // before the run could change it.
    std::string settingsFile = dataFolder + "/settings.txt";
    if (s->replay_) settingsFile = replaySettingsFile(dataFolder, s->replay_->setup, error);
    else s->startingSettings_ = fileLines(settingsFile);
    if (!error.empty()) return nullptr;

    // The old director goes before the store is set up, since the store is reached through the
    // director and the path must land in the new one.
    Director::destroyInstance();
    clearLevelsCompleted();
    clearAdsRequested();
    FileUtils::instance().setAssetFolder(o.assetDir);
    FileUtils::instance().clearMissingAssets();
    Director::getInstance()->getStore()->setFilePath(settingsFile);
    if (s->replay_) s->seed_ = s->replay_->setup.seed;
    else if (o.seed) s->seed_ = *o.seed;
    // The entropy seed is kept so that the recording and the summary can name it. A given seed of
    // 0 counts as given, because presence is tested, not value.
    if (s->replay_ || o.seed) seedRandom(s->seed_);
    else s->seed_ = seedRandomFromEntropy();

    // A replay already has this pair in its recorded settings if the policy was on, so adding it
    // again would duplicate it.
    if (o.familySafe && !s->replay_) s->hostSettings_.push_back(kFamilySafeHost);
    s->chosen_ = chooseApplication(o.demo);
    if (!s->chosen_.isDemo()) {
        installGameServices(o, dataFolder, s->hostSettings_);
    }
    s->chosen_.application->initGLContextAttrs();
    // The feed gets the session's own application and recorder. It is declared after both, so it
    // is destroyed before them.
    s->feed_ = std::make_unique<InputFeed>(*s->chosen_.application, s->recorder_.isOpen() ? &s->recorder_ : nullptr);
    if (o.autoplay) s->autoplay_ = std::make_unique<AutoplayDriver>(o);
    exitStatus = 0;
    return s;
}

// The order matters: the frame count and the unflushed settings both come from the director, so
// they are used before it is destroyed. Peeking avoids creating a director just to end the
// session.
Session::~Session()
{
    recorder_.finish(framesRun());
    if (Director* d = Director::peekInstance()) d->getStore()->flushIfDirty();
    Director::destroyInstance();
    SimpleAudioEngine::getInstance()->setBackend(nullptr);
    GLView::setFactory(nullptr);
}

void Session::decodeFirstSceneAhead()
{
    TextureCache& pictures = TextureCache::instance();
    pictures.setDecodeAhead(true);
    pictures.decodeAhead(chosen_.application->firstScenePictures());
}

void Session::launch(AudioBackend* audio, GLView::Factory viewFactory)
{
    SimpleAudioEngine::getInstance()->setBackend(audio);
    GLView::setFactory(std::move(viewFactory));
    if (!isDemo()) {
        // The Java VM has started alongside the host's window: from here on it is waited for.
        if (!replay_) hostSettings_ = hostSettings();
        // Without a Java VM the recording still keeps the run's policy.
        if (options_.familySafe && std::find(hostSettings_.begin(), hostSettings_.end(), kFamilySafeHost) == hostSettings_.end())
            hostSettings_.push_back(kFamilySafeHost);
        installGameFrameHooks();
    }
    // The audio backend and view factory must be in place by now, and a requested level can start
    // only after the launch.
    chosen_.application->applicationDidFinishLaunching();
    if (!isDemo() && options_.level) startLevel(*options_.level);
    Director* d = Director::getInstance();
    // Read back from the view, so the recording holds the size the run really got, which may not
    // be the one asked for.
    if (GLView* view = d->getOpenGLView()) surface_ = view->getFrameSize();
    RunSetup setup;
    setup.seed = seed_;
    setup.surface = surface_;
    setup.level = isDemo() ? std::nullopt : options_.level;
    setup.demo = isDemo();
    setup.jvm = !isDemo() && jvmRunning();
    setup.host = hostSettings_;
    setup.settings = startingSettings_;
    recorder_.begin(setup);
}

// Works on a copy, so options() keeps the level the run was started with. Any earlier bot is
// replaced.
void Session::startAutoplay(std::optional<int> level)
{
    ProgramOptions asked = options_;
    asked.level = level;
    autoplay_ = std::make_unique<AutoplayDriver>(asked);
}

std::string Session::replayWarning() const
{
    if (!replay_ || !replay_->truncated) return {};
    return "warning: the recording " + options_.replayFile + " is cut short (no end line); it replays to frame " +
           std::to_string(replay_->frames);
}

bool Session::replayPending() const { return replay_ && nextReplayEvent_ < replay_->events.size(); }

// Uses "at or before" rather than "equal", so an event whose frame has already passed is still
// sent instead of blocking those behind it.
bool Session::replayDue() const
{
    return replayPending() && replay_->events[nextReplayEvent_].frame <= Director::getInstance()->getFrameCount();
}

// Events go in before the animating test because one of them may restart a stopped loop. If a
// pause and a resume were both recorded at frame 40, both are sent in the same call and the frame
// still runs.
void Session::frame()
{
    Director* d = Director::getInstance();
    while (replayDue()) feed_->send(replay_->events[nextReplayEvent_++]);
    if (!d->isAnimating()) return;
    if (autoplay_) autoplay_->beforeFrame(*this);
    d->mainLoop();
    checkpoint();
}

void Session::checkpoint()
{
    uint64_t frame = framesRun();
    // The second test stops a repeated checkpoint when the count has not moved. As the last frame
    // starts at 0, frame 0 is never hashed; the first checkpoint is at 300.
    if (frame % kCheckpointFrames != 0 || frame == lastCheckpointFrame_) return;
    lastCheckpointFrame_ = frame;
    Checkpoint now{frame, gameStateHash()};
    recorder_.check(now);
    if (!replay_) return;
    // The cursor only moves forward, which relies on recorded checkpoints being in ascending frame
    // order. A frame with no recorded checkpoint is passed over and is not a divergence.
    const std::vector<Checkpoint>& recorded = replay_->checkpoints;
    while (nextCheckpoint_ < recorded.size() && recorded[nextCheckpoint_].frame < frame) ++nextCheckpoint_;
    if (nextCheckpoint_ >= recorded.size() || recorded[nextCheckpoint_].frame != frame) return;
    const Checkpoint& expected = recorded[nextCheckpoint_++];
    if (expected.hash != now.hash)
        divergence_ = "the replay leaves the recording at frame " + std::to_string(frame) + ": state hash " +
                      formatStateHash(now.hash) + ", recorded " + formatStateHash(expected.hash);
}

bool Session::done(bool headless) const
{
    Director* d = Director::getInstance();
    if (d->isEnded() || stopSignal() != 0 || !divergence_.empty()) return true;
    // A limit of 0 is met before the first frame.
    if (frameLimit_ && d->getFrameCount() >= *frameLimit_) return true;
    if (autoplay_ && autoplay_->finished()) return true;
    // With a window, a stopped loop keeps the run open. Headless, only an event due now can
    // restart it: the count stands still, so one recorded for a later frame would never come due.
    if (!headless || d->isAnimating()) return false;
    return !replayDue();
}

// Gives 0 without a director and does not create one, so the destructor can call it after a failed
// create().
uint64_t Session::framesRun() const
{
    Director* d = Director::peekInstance();
    return d ? d->getFrameCount() : 0;
}

std::string Session::runningSceneClass() const
{
    // During a transition, the scene coming in.
    const Scene* scene = Director::getInstance()->getVisibleScene();
    return scene ? scene->contentClassName() : "";
}

namespace {
// Starts as an explicit array so that a run without advertisements prints [] rather than null.
nlohmann::json adsJson()
{
    nlohmann::json ads = nlohmann::json::array();
    for (const AdRequest& ad : adsRequested()) ads.push_back({{"kind", ad.kind}, {"second", ad.second}});
    return ads;
}
} // namespace

std::string Session::summaryJson() const
{
    uint64_t frames = framesRun();
    // Seconds are game time at 60 frames each, so 90 frames give 1.5 however long the run took.
    // The library sorts the keys, so the order here is not the printed one.
    nlohmann::json line = {
        {"frames", frames},
        {"seconds", static_cast<double>(frames) / 60.0},
        {"scene", runningSceneClass()},
        {"missing_assets", FileUtils::instance().missingAssetCount()},
        {"levels_completed", levelsCompleted()},
        {"ads", adsJson()},
        {"seed", seed_},
        {"state_hash", formatStateHash(gameStateHash())},
    };
    if (int signal = stopSignal()) line["stopped_by"] = stopSignalName(signal);
    return line.dump();
}

} // namespace tf
