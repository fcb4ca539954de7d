// A frame of each built scene at its busiest: the bot plays to the scene, the frame of the next
// ten seconds that paints the most is found, and the game is brought back to it (same seed, same
// play); then each iteration builds that frame's draw list, draws it offscreen at 1136 by 640 and
// waits for GL to finish. Few large textured quads, fill-bound, with the scene's dimmers: the
// argument 1 leaves out what changes no pixel (as the game draws), 0 draws everything.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/director/director.h"
#include "engine/render/draw_list.h"
#include "game/app/Globals.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/offscreen_gl.h"
#include "tumblefern/session.h"

namespace {

constexpr int kWidth = 1136, kHeight = 640;
constexpr uint64_t kLookFrames = 600;
constexpr uint64_t kGiveUpFrames = 60 * 60 * 10;

struct Played {
    std::unique_ptr<tf::Session> session;
    std::string dataDir;
    ~Played()
    {
        session.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
};

// Level 0 starts the game from its loading screen.
std::unique_ptr<Played> play(int level)
{
    tf::ProgramOptions options;
    options.headless = true;
    options.autoplay = true;
    if (level > 0) options.level = level;
    // The loading screen moves on to the title only the first time in a process; each session here
    // is a fresh launch of the game.
    First_Time_Enter = false;
    options.noJvm = true;
    options.seed = 26;
    options.assetDir = std::getenv("TF_ASSET_DIR") ? std::getenv("TF_ASSET_DIR") : "";
    auto played = std::make_unique<Played>();
    played->dataDir = options.dataDir = tf::makeTempFolder("tf-scene-bench");
    std::string error;
    int status = 0;
    played->session = tf::Session::create(options, error, status);
    if (!played->session) return nullptr;
    const tf::Size surface(kWidth, kHeight);
    played->session->launch(nullptr,
                            [surface](const std::string& title) { return tf::GLView::createPlain(title, surface); });
    return played;
}

double paintedNow()
{
    tf::DrawList list;
    tf::Director::getInstance()->buildDrawList(list);
    return list.paintedScreens(tf::Rect(0, 0, kWidth, kHeight));
}

// The frame number of the scene's busiest frame, or 0 when the bot never reaches the scene.
uint64_t busiestFrame(int level, const std::string& scene)
{
    auto played = play(level);
    if (!played) return 0;
    tf::Session& s = *played->session;
    while (!s.done(true) && s.runningSceneClass() != scene && s.framesRun() < kGiveUpFrames) s.frame();
    if (s.runningSceneClass() != scene) return 0;
    uint64_t best = s.framesRun();
    double most = paintedNow();
    for (uint64_t end = s.framesRun() + kLookFrames; !s.done(true) && s.framesRun() < end;) {
        s.frame();
        if (s.runningSceneClass() != scene) break;
        if (double painted = paintedNow(); painted > most) {
            most = painted;
            best = s.framesRun();
        }
    }
    return best;
}

void BM_BusiestFrame(benchmark::State& state, int level, const std::string& scene)
{
    const uint64_t frame = busiestFrame(level, scene);
    if (frame == 0) {
        state.SkipWithError(("the bot never reaches " + scene).c_str());
        return;
    }
    auto played = play(level);
    while (played->session->framesRun() < frame) played->session->frame();
    tf::Director* director = tf::Director::getInstance();
    director->setSkipsUnseen(state.range(0) != 0);
    tf::OffscreenGl gl;
    if (!gl.open() || !gl.renderer().beginOffscreen(kWidth, kHeight)) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    auto finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    tf::DrawList list;
    for (auto _ : state) {
        director->buildDrawList(list);
        gl.renderer().render(list, kWidth, kHeight, director->getWinSize());
        finish();
    }
    state.counters["screens"] = list.paintedScreens(tf::Rect(0, 0, kWidth, kHeight));
    state.counters["draw_calls"] = gl.renderer().lastFrame().drawCalls;
}

struct Scene {
    int level;
    const char* name;
};
// The level-select screen is left out: a second launch in one process does not bring the bot back to
// it (tools/perf-table's drawn autoplay measures it).
const Scene kScenes[] = {{0, "Loading_Screen"}, {0, "MainScreen"},     {1, "Wakeup_View"},
                         {1, "Day_Activity"},   {1, "Washbasin_View"}, {1, "Bath_View"},
                         {10, "Balloon_Popup"}};

const bool kRegistered = [] {
    for (const Scene& s : kScenes)
        benchmark::RegisterBenchmark((std::string("BM_BusiestFrame/") + s.name).c_str(), BM_BusiestFrame, s.level,
                                     std::string(s.name))
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
