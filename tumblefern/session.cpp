#include "tumblefern/session.h"

#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/nodes/scene.h"
#include "platform/headless/state_hash.h"
#include "tumblefern/game_services.h"
#include "tumblefern/levels_completed.h"

namespace tf {

namespace {
// Frames for a span of game time: done in the frame where frames / 60 reaches it.
uint64_t framesFor(double seconds) { return static_cast<uint64_t>(std::ceil(seconds * 60.0 - 6e-5)); }

bool differ(Size a, Size b) { return a.width != b.width || a.height != b.height; }

std::string prepareDataFolder(const std::string& asked, std::string& error)
{
    std::string folder = asked.empty() ? KeyValueStore::defaultDataFolder() : asked;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) error = "cannot make the data folder " + folder + ": " + ec.message();
    return folder;
}
} // namespace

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
        if (options.seed && *options.seed != s->replay_->seed) {
            error = "--seed differs from the seed of the recording";
            return nullptr;
        }
        if (options.size && differ(*options.size, s->replay_->surface)) {
            error = "--size differs from the surface of the recording";
            return nullptr;
        }
    }
    exitStatus = 1;
    std::string dataFolder = prepareDataFolder(options.dataDir, error);
    if (!error.empty()) return nullptr;
    if (!options.recordFile.empty() && !s->recorder_.open(options.recordFile, error)) return nullptr;

    if (options.frames) s->frameLimit_ = options.frames;
    else if (options.seconds) s->frameLimit_ = framesFor(*options.seconds);
    else if (s->replay_) s->frameLimit_ = s->replay_->frames;
    if (s->replay_) s->surface_ = s->replay_->surface;
    else if (options.size) s->surface_ = *options.size;

    Director::destroyInstance();
    clearLevelsCompleted();
    FileUtils::instance().setAssetFolder(options.assetDir);
    FileUtils::instance().clearMissingAssets();
    Director::getInstance()->getStore()->setFilePath(dataFolder + "/settings.txt");
    if (s->replay_) s->seed_ = s->replay_->seed;
    else if (options.seed) s->seed_ = *options.seed;
    if (s->replay_ || options.seed) seedRandom(s->seed_);
    else s->seed_ = seedRandomFromEntropy();

    s->chosen_ = chooseApplication(options.demo);
    if (!s->chosen_.isDemo()) installGameServices(options, dataFolder);
    s->chosen_.application->initGLContextAttrs();
    s->feed_ = std::make_unique<InputFeed>(*s->chosen_.application, s->recorder_.isOpen() ? &s->recorder_ : nullptr);
    if (options.autoplay) s->autoplay_ = std::make_unique<AutoplayDriver>(options);
    exitStatus = 0;
    return s;
}

Session::~Session()
{
    recorder_.finish(framesRun());
    if (Director* d = Director::peekInstance()) d->getStore()->flushIfDirty();
    Director::destroyInstance();
    SimpleAudioEngine::getInstance()->setBackend(nullptr);
    GLView::setFactory(nullptr);
}

void Session::launch(AudioBackend* audio, GLView::Factory viewFactory)
{
    SimpleAudioEngine::getInstance()->setBackend(audio);
    GLView::setFactory(std::move(viewFactory));
    if (!isDemo()) installGameFrameHooks();
    chosen_.application->applicationDidFinishLaunching();
    if (!isDemo() && options_.level) startLevel(*options_.level);
    Director* d = Director::getInstance();
    if (GLView* view = d->getOpenGLView()) surface_ = view->getFrameSize();
    recorder_.begin(seed_, surface_);
}

bool Session::replayPending() const { return replay_ && nextReplayEvent_ < replay_->events.size(); }

void Session::frame()
{
    Director* d = Director::getInstance();
    while (replayPending() && replay_->events[nextReplayEvent_].frame <= d->getFrameCount())
        feed_->send(replay_->events[nextReplayEvent_++]);
    if (autoplay_) autoplay_->beforeFrame(*this);
    d->mainLoop();
}

bool Session::done(bool headless) const
{
    Director* d = Director::getInstance();
    if (d->isEnded()) return true;
    if (frameLimit_ && d->getFrameCount() >= *frameLimit_) return true;
    if (autoplay_ && autoplay_->finished()) return true;
    if (!headless || d->isAnimating()) return false;
    return !(replayPending() && replay_->events[nextReplayEvent_].frame <= d->getFrameCount());
}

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

std::string Session::summaryJson() const
{
    uint64_t frames = framesRun();
    nlohmann::json line = {
        {"frames", frames},
        {"seconds", static_cast<double>(frames) / 60.0},
        {"scene", runningSceneClass()},
        {"missing_assets", FileUtils::instance().missingAssetCount()},
        {"levels_completed", levelsCompleted()},
        {"seed", seed_},
        {"state_hash", formatStateHash(gameStateHash())},
    };
    return line.dump();
}

} // namespace tf
