/*
 * Runs the engine without a window by setting up the process-wide singletons and then driving the
 * director's main loop by hand. The constructor replaces the director, gives it a plain view,
 * points files, settings and audio at this host and seeds the random numbers. Input calls convert
 * design points to view points and queue them, so nothing happens until frames are run. Because
 * the singletons are shared, a second host would take them from the first.
 */
#include "platform/headless/headless_host.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/files/file_utils.h"
#include "engine/media/font_cache.h"
#include "engine/media/texture.h"

namespace tf {

std::string makeTempFolder(const std::string& prefix)
{
    // mkdtemp overwrites the six X characters in place, so pattern holds the real folder name
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return ".";
    return pattern;
}

HeadlessHost::HeadlessHost() : HeadlessHost(Options{}) {}

HeadlessHost::HeadlessHost(const Options& options)
{
    Director::destroyInstance();
    Director* d = Director::getInstance();
    GLView* view = GLView::createPlain("Tumblefern", options.surface);
    if (options.designResolution) view->setDesignResolutionSize(1136, 640, ResolutionPolicy::ExactFit);
    d->setOpenGLView(view);

    std::string assets = options.assetFolder;
    if (assets.empty()) {
        const char* env = std::getenv("TF_ASSET_DIR");
        // A variable that is set but empty counts as unset.
        assets = env && *env ? env : "assets";
    }
    FileUtils::instance().setAssetFolder(assets);
    FileUtils::instance().clearMissingAssets();
    // Pictures and fonts of an earlier host may come from another folder.
    TextureCache::instance().clear();
    FontCache::instance().clear();

    dataFolder_ = options.dataFolder;
    if (dataFolder_.empty()) {
        dataFolder_ = makeTempFolder("tumblefern");
        ownsDataFolder_ = true;
    }
    d->getStore()->setFilePath(dataFolder_ + "/settings.txt");

    auto* audio = SimpleAudioEngine::getInstance();
    audio->setBackend(&audio_);
    audio->setEffectsVolume(1.0f);
    audio->setBackgroundMusicVolume(1.0f);
    // Cleared after the volumes are set, so the recording starts without the host's own setup
    // calls.
    audio_.clear();
    seedRandom(options.seed);
}

HeadlessHost::~HeadlessHost()
{
    Director::destroyInstance();
    // The audio engine outlives audio_, a member of this host, so it must let go of the backend
    // before the members are destroyed.
    SimpleAudioEngine::getInstance()->setBackend(nullptr);
    if (ownsDataFolder_) {
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder_, ignored);
    }
}

void HeadlessHost::runFrames(int frames)
{
    Director* d = Director::getInstance();
    // Stops early once the director has ended, so fewer frames than asked may run.
    for (int i = 0; i < frames && !d->isEnded(); ++i) d->mainLoop();
}

void HeadlessHost::runSeconds(double seconds)
{
    // Rounds to the nearest frame: 0.99 s gives 59.4 + 0.5, cut to 59 frames.
    runFrames(static_cast<int>(seconds * 60.0 + 0.5));
}

Vec2 HeadlessHost::designToView(Vec2 design) const { return Director::getInstance()->convertToUI(design); }

void HeadlessHost::touchDown(Vec2 design, int id)
{
    director()->queueTouch(Director::TouchPhase::Began, id, designToView(design));
}

void HeadlessHost::touchMove(Vec2 design, int id)
{
    director()->queueTouch(Director::TouchPhase::Moved, id, designToView(design));
}

void HeadlessHost::touchUp(Vec2 design, int id)
{
    director()->queueTouch(Director::TouchPhase::Ended, id, designToView(design));
}

void HeadlessHost::tap(Vec2 design, int id)
{
    touchDown(design, id);
    // The frame between down and up lets the game handle the press before the release is queued.
    runFrames(1);
    touchUp(design, id);
    runFrames(1);
}

void HeadlessHost::drag(Vec2 from, Vec2 to, int steps, int id)
{
    touchDown(from, id);
    runFrames(1);
    for (int i = 1; i <= steps; ++i) {
        // The cast avoids integer division. From x 100 to 200 in 10 steps the moves land on 110,
        // 120 and so on, the last on the end point; with 0 steps the loop is skipped and the touch
        // just lifts at the end.
        float f = static_cast<float>(i) / steps;
        touchMove(from + (to - from) * f, id);
        runFrames(1);
    }
    touchUp(to, id);
    runFrames(1);
}

void HeadlessHost::releaseKey(KeyCode key) { director()->queueKeyReleased(key); }

} // namespace tf
