/*
 * Runs one game session on the browser's animation frames. startRun builds the global Run,
 * launches the session and registers animationFrame, then returns, so the game goes on after
 * main() has ended. Each animation frame steps the game frames that are due, saves changed
 * settings and draws once; when the session is done, finish() reports the result and drops it. The
 * Run itself stays, so a null run->session tells a finished run from a live one.
 */
#include "platform/web/web_run.h"

#include <emscripten.h>

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/nodes/scene.h"
#include "engine/query/scene_query.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "platform/desktop/frame_pacer.h"
#include "platform/desktop/letterbox.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_gl.h"
#include "platform/web/web_input.h"
#include "tumblefern/ad_placeholders.h"

EM_JS(void, tf_page_persist, (), { tfPage.persist(); });
EM_JS(void, tf_page_finished, (const char* summary, const char* failure),
      { tfPage.finished(UTF8ToString(summary), UTF8ToString(failure)); });
EM_JS(void, tf_page_failed, (const char* why), { tfPage.failed(UTF8ToString(why)); });

namespace tf::web {

namespace {

// Frames one animation frame may catch up before the debt is dropped.
constexpr int kMostFramesPerDraw = 4;

// Cost of the drawn animation frames of one scene class.
struct FrameCost {
    uint64_t draws = 0;
    double totalMs = 0;
    double maxMs = 0;
};

struct Run {
    std::unique_ptr<Session> session;
    Renderer renderer;
    WebAudio audio;
    std::unique_ptr<WebInput> input;
    std::unique_ptr<AdPlaceholders> ads;
    DrawList list;
    // One game frame is due every 1/60 s, about 16.7 ms.
    FramePacer pacer{1.0 / 60.0, kMostFramesPerDraw};
    bool paused = false;
    int flushesPersisted = 0;
    std::map<std::string, FrameCost> costs;
};

// Null until startRun has a GL context. Browser callbacks use it after main() has returned, so it
// belongs to no scope.
Run* run = nullptr;

double wallSeconds() { return emscripten_get_now() / 1000.0; }

// Cheap enough for each frame and event: it reaches the page only when the store's flush count has
// moved. Going from 3 to 4 persists once, and the next call sees 4 again and returns. Without a
// Director the count is compared with itself, so nothing happens.
void persistSettings()
{
    Director* d = Director::peekInstance();
    int flushes = d ? d->getStore()->flushCount() : run->flushesPersisted;
    if (flushes == run->flushesPersisted) return;
    run->flushesPersisted = flushes;
    tf_page_persist();
}

void finish()
{
    emscripten_cancel_main_loop();
    Session& session = *run->session;
    // Summary and failure are copied out first, because the session is destroyed before they are
    // reported. A replay's divergence wins over an autoplay failure.
    std::string summary = session.summaryJson();
    std::string failure = !session.divergence().empty() ? session.divergence() : session.autoplayFailure();
    run->ads.reset();
    run->renderer.releaseGpuResources();
    run->session.reset();
    std::printf("%s\n", summary.c_str());
    std::fflush(stdout);
    // Persists whatever the flush count says, once the session is gone.
    tf_page_persist();
    tf_page_finished(summary.c_str(), failure.c_str());
}

void animationFrame()
{
    Session& session = *run->session;
    Director* d = Director::getInstance();
    if (session.done(false)) return finish();
    if (!d->isAnimating()) {
        run->paused = true;
        return;
    }
    // Restarts the clock after a pause, or the paused time would be owed as game frames.
    if (run->paused) run->pacer.start(wallSeconds());
    run->paused = false;
    double started = emscripten_get_now();
    bool ran = false;
    // All conditions are checked again before each step, since a frame may end the session or stop
    // the animation.
    while (!session.done(false) && d->isAnimating() && run->pacer.frameDue(wallSeconds())) {
        session.frame();
        ran = true;
    }
    persistSettings();
    if (session.done(false)) return finish();
    // On a 120 Hz display about every second callback has no game frame due; it draws nothing and
    // is not counted in the costs.
    if (!ran) return;
    Size canvas = canvasPixels();
    d->buildDrawList(run->list);
    run->ads->draw(run->list);
    run->renderer.render(run->list, Letterbox::fit(d->getOpenGLView()->getFrameSize(), canvas).glArea(canvas.height),
                         d->getWinSize());
    // Covers the game frames caught up as well as the drawing, and is booked on the scene that
    // runs after them.
    double spent = emscripten_get_now() - started;
    FrameCost& cost = run->costs[session.runningSceneClass()];
    ++cost.draws;
    cost.totalMs += spent;
    cost.maxMs = std::max(cost.maxMs, spent);
}

} // namespace

// Does not touch `run`, so main() can call it before a run exists.
void failed(const std::string& why)
{
    std::fprintf(stderr, "tumblefern: %s\n", why.c_str());
    tf_page_failed(why.c_str());
}

bool startRun(std::unique_ptr<Session> session)
{
    if (!createGlContext()) {
        failed("this browser gives no WebGL context");
        return false;
    }
    run = new Run();
    // Needs the context made current above, from which the renderer loads its functions.
    if (!run->renderer.init(&glProcAddress)) {
        failed("the WebGL context cannot run the renderer");
        return false;
    }
    // Moved into `run` before the launch, since the input and frame callbacks reach the session
    // through it.
    run->session = std::move(session);
    Session& s = *run->session;
    Size surface = s.surface();
    s.launch(&run->audio, [surface](const std::string&) { return GLView::createPlain("Tumblefern", surface); });
    run->ads = std::make_unique<AdPlaceholders>();
    // Going to the background writes the settings at once; they reach the browser's database
    // then too, since a hidden page gets no animation frames (and may never come back).
    run->input = std::make_unique<WebInput>(
        [](const InputEvent& event) {
            run->session->send(event);
            persistSettings();
        },
        s.surface());
    run->input->install();
    run->flushesPersisted = Director::getInstance()->getStore()->flushCount();
    // Started after the launch, so that loading time is not owed as frames.
    run->pacer.start(wallSeconds());
    // A rate of 0 means the browser's own animation frames; false lets this call return instead of
    // unwinding main().
    emscripten_set_main_loop(&animationFrame, 0, false);
    return true;
}

void pressBack()
{
    if (run && run->session) run->input->backReleased();
}

// Level 3 asks for level 3; 0 or a negative number passes no level.
void startAutoplay(int level)
{
    if (run && run->session) run->session->startAutoplay(level > 0 ? std::optional<int>(level) : std::nullopt);
}

} // namespace tf::web

namespace tf::web {

std::string visibleSceneClass() { return run && run->session ? run->session->runningSceneClass() : ""; }

// Still answers after the run has finished, since the costs stay in `run`. Two draws of 10 and 20
// ms give a mean of 15 and a maximum of 20.
std::string frameTimes()
{
    nlohmann::json all = nlohmann::json::object();
    if (run)
        for (const auto& [scene, cost] : run->costs)
            all[scene] = {{"draws", cost.draws},
                          {"mean_ms", cost.draws ? cost.totalMs / static_cast<double>(cost.draws) : 0.0},
                          {"max_ms", cost.maxMs}};
    return all.dump();
}

// Gives the middle of the first visible node showing the picture, or the text "null". A box at
// (100, 200) sized 40 by 20 has its middle at (120, 210). From there the point goes the way of
// WebInput::touch backwards, so the result is where a tap would hit it.
std::string locatePicture(const std::string& picture)
{
    if (!run || !run->session) return "null";
    Scene* scene = query::visibleScene();
    Node* node = scene ? query::findFirst(scene, [&](Node* n) {
        return query::pictureOf(n) == picture && query::effectivelyVisible(n);
    }) : nullptr;
    if (!node) return "null";
    Rect box = query::worldBox(node);
    Vec2 surfacePoint = Director::getInstance()->convertToUI(
        {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    Vec2 css = canvasToCss(Letterbox::fit(run->session->surface(), canvasPixels()).toWindow(surfacePoint));
    return formatString("{\"x\":%.2f,\"y\":%.2f}", css.x, css.y);
}

} // namespace tf::web
