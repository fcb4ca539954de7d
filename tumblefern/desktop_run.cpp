#include "tumblefern/desktop_run.h"

#include <chrono>
#include <cmath>
#include <ostream>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/render/draw_list.h"
#include "engine/media/texture.h"
#include "engine/render/renderer.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/frame_pacer.h"
#include "platform/desktop/letterbox.h"
#include "platform/desktop/mixer_audio.h"
#include "platform/desktop/window_events.h"
#include "tumblefern/ad_placeholders.h"
#include "tumblefern/screenshot_plan.h"

namespace tf {

namespace {

double wallSeconds()
{
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

InputEvent::Kind touchKind(Director::TouchPhase phase)
{
    constexpr InputEvent::Kind kinds[] = {InputEvent::Kind::TouchBegan, InputEvent::Kind::TouchMoved,
                                          InputEvent::Kind::TouchEnded, InputEvent::Kind::TouchCancelled};
    return kinds[static_cast<int>(phase)];
}

// Window events into the session, touches in the pixels of the game's surface; the player's
// input is ignored while a replay feeds it.
class SessionSink : public WindowEventSink {
public:
    SessionSink(Session& session, DesktopWindow& window) : session_(session), window_(window) {}

    void touch(Director::TouchPhase phase, int id, Vec2 windowPoint) override
    {
        InputEvent event;
        event.kind = touchKind(phase);
        event.touchId = id;
        Size surface = Director::getInstance()->getOpenGLView()->getFrameSize();
        event.point = Letterbox::fit(surface, window_.pointSize()).toSurface(windowPoint);
        sendInput(event);
    }
    void backReleased() override { sendInput(kindOnly(InputEvent::Kind::BackReleased)); }
    void enteredBackground() override { sendInput(kindOnly(InputEvent::Kind::Background)); }
    void enteringForeground() override { sendInput(kindOnly(InputEvent::Kind::Foreground)); }
    // The game keeps its surface; the letterbox follows the window at every frame.
    void resized(Size) override {}
    void fullscreenToggled() override { window_.toggleFullscreen(); }
    void closeRequested() override { Director::getInstance()->end(); }

private:
    static InputEvent kindOnly(InputEvent::Kind kind)
    {
        InputEvent event;
        event.kind = kind;
        return event;
    }
    void sendInput(const InputEvent& event)
    {
        if (!session_.isReplaying()) session_.send(event);
    }

    Session& session_;
    DesktopWindow& window_;
};

int whole(float f) { return static_cast<int>(std::lround(f)); }

// Seconds since 1970, to be set against a launcher's own clock.
double secondsSinceEpoch()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Opening the sound device can take a tenth of a second (more on a machine
// without one), so it waits until the first frame is on screen; then the
// device takes over the volumes and the music the launch asked for (the
// game's background music always loops).
std::unique_ptr<MixerAudio> openAudioLate()
{
    std::unique_ptr<MixerAudio> audio = MixerAudio::open();
    if (!audio) return audio;
    SimpleAudioEngine* engine = SimpleAudioEngine::getInstance();
    engine->setBackend(audio.get());
    audio->setEffectsVolume(engine->getEffectsVolume());
    audio->setMusicVolume(engine->getBackgroundMusicVolume());
    const std::string& music = engine->currentMusic();
    FileUtils& files = FileUtils::instance();
    if (!music.empty() && files.fileExists(music)) audio->playMusic(files.fullPath(music), true);
    return audio;
}

void writeWindowFrame(Renderer& renderer, const std::string& path, PixelArea area)
{
    std::vector<uint8_t> rgba;
    if (!renderer.readPixels(area, rgba) || !writePng(path, area.width, area.height, rgba))
        logWarning("cannot write %s", path.c_str());
}

constexpr const char* kWindowIcon = "Window_Icon.png";

// Decoded by the picture workers while the window opens, so setting it waits for nothing.
void decodeWindowIconAhead()
{
    if (FileUtils::instance().fileExists(kWindowIcon)) TextureCache::instance().decodeAhead({kWindowIcon});
}

void setWindowIcon(DesktopWindow& window)
{
    if (!FileUtils::instance().fileExists(kWindowIcon)) return;
    const Texture* icon = TextureCache::instance().getTexture(kWindowIcon);
    if (icon && icon->ensureDecoded()) window.setIcon(icon->pixelsWide(), icon->pixelsHigh(), icon->pixels());
}

} // namespace

int runDesktop(Session& session, std::ostream& errors)
{
    const ProgramOptions& options = session.options();
    std::unique_ptr<ScreenshotPlan> plan;
    if (!ScreenshotPlan::fromOptions(options, errors, plan)) return 1;
    session.decodeFirstSceneAhead();
    decodeWindowIconAhead();

    WindowOptions windowOptions;
    windowOptions.pixels = session.surface();
    windowOptions.fullscreen = options.fullscreen;
    std::string error;
    auto window = DesktopWindow::open(windowOptions, Application::getGLContextAttrs(), error);
    if (!window) {
        errors << "tumblefern: " << error << "\n";
        return 1;
    }
    Renderer renderer;
    if (!renderer.init(&DesktopWindow::glProcAddress)) {
        errors << "tumblefern: the GL context cannot run the renderer (" << window->glDescription() << ")\n";
        return 1;
    }
    logInfo("window %dx%d, %s", whole(window->pixelSize().width), whole(window->pixelSize().height),
            window->glDescription().c_str());

    DesktopWindow& w = *window;
    setWindowIcon(w);
    // The first scene's pictures go to the GPU before the launch, which waits for the Java VM
    // starting alongside the window.
    renderer.uploadDecodedAhead();
    // The game's surface: the one asked for, or the screen's when it starts full screen.
    Size surface = options.fullscreen ? w.pixelSize() : session.surface();
    session.launch(nullptr, [&w, surface](const std::string& title) {
        w.setTitle(title);
        return GLView::createPlain(title, surface);
    });

    std::unique_ptr<MixerAudio> audio;
    bool shown = false;
    SessionSink sink(session, w);
    Director* d = Director::getInstance();
    DrawList list;
    AdPlaceholders ads;
    FramePacer pacer;
    pacer.start(wallSeconds());
    bool wasAnimating = true;
    while (!session.done(false)) {
        w.pollEvents(sink);
        if (session.done(false)) break;
        if (!d->isAnimating()) {
            wasAnimating = false;
            // A replay goes on feeding what was recorded in the background (the foreground, say).
            if (session.isReplaying()) session.frame();
            w.waitForEvent(0.1);
            continue;
        }
        if (!wasAnimating) pacer.start(wallSeconds());
        wasAnimating = true;
        if (!pacer.frameDue(wallSeconds())) {
            w.waitForEvent(pacer.secondsUntilDue(wallSeconds()));
            continue;
        }
        session.frame();
        Size drawable = w.pixelSize();
        PixelArea area = Letterbox::fit(d->getOpenGLView()->getFrameSize(), drawable).glArea(drawable.height);
        d->buildDrawList(list);
        ads.draw(list);
        renderer.render(list, area, d->getWinSize());
        if (plan) {
            std::string path = plan->due(session.framesRun(), session.runningSceneClass());
            if (!path.empty()) writeWindowFrame(renderer, path, area);
        }
        w.swapBuffers();
        if (!shown) {
            shown = true;
            if (options.firstFrameTime) logInfo("first frame on screen at %.6f", secondsSinceEpoch());
            if (!session.done(false)) audio = openAudioLate();
        }
    }
    renderer.releaseGpuResources();
    SimpleAudioEngine::getInstance()->setBackend(nullptr);
    return 0;
}

} // namespace tf
