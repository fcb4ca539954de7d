// The game's frame budget, measured: the bot plays (every level, or one) on
// the virtual clock, and with --draw every frame is also drawn offscreen by
// the renderer at the given surface and finished by GL, as a window would
// show it. One line of JSON sums the run up: game seconds per wall second,
// the worst frames (the five slowest with their scenes), peak memory, and per scene the median all-thread CPU
// and wall time of a frame, the screens of pixels painted and the draw calls.
// With --picture-scales it prints instead, for every picture drawn, its pixel
// size and the most screen pixels one of its pixels covered in the run (below
// 1, the picture is larger than it is ever drawn).
#include <sys/resource.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/director/director.h"
#include "engine/media/texture.h"
#include "engine/render/draw_list.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/offscreen_gl.h"
#include "tumblefern/session.h"

namespace {

struct Args {
    std::optional<int> level;
    int width = 1136, height = 640;
    bool draw = false;
    bool jvm = false;
    bool pictureScales = false;
    uint64_t seed = 1;
    std::string assets;
};

bool parse(int argc, char** argv, Args& a)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--draw") a.draw = true;
        else if (arg == "--jvm") a.jvm = true;
        else if (arg == "--picture-scales") a.pictureScales = true;
        else if (arg == "--level" && hasValue) a.level = std::atoi(argv[++i]);
        else if (arg == "--seed" && hasValue) a.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--assets" && hasValue) a.assets = argv[++i];
        else if (arg == "--size" && hasValue && std::sscanf(argv[++i], "%dx%d", &a.width, &a.height) == 2) continue;
        else return false;
    }
    return a.width > 0 && a.height > 0;
}

double cpuSeconds()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

double peakMiB()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return static_cast<double>(use.ru_maxrss) / 1024.0;
}

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

struct SceneFrames {
    std::vector<double> cpuMs, wallMs, painted, drawCalls;
    // What paints most in the scene's busiest frame: picture (or "plain", "layer") and screens.
    std::vector<std::pair<std::string, double>> busiest;
};

// The pictures that paint most of a frame, largest first.
std::vector<std::pair<std::string, double>> painters(const tf::DrawList& list, const tf::Rect& screen)
{
    std::map<std::string, double> byName;
    for (const tf::DrawCommand& c : list.commands()) {
        const std::string name = c.layer >= 0 ? "layer" : c.texture ? c.texture->getName() : "plain";
        byName[name] += list.paintedScreens(screen, c);
    }
    for (const tf::DrawList& layer : list.layers())
        for (const auto& [name, screens] : painters(layer, screen)) byName["in a layer: " + name] += screens;
    std::vector<std::pair<std::string, double>> out(byName.begin(), byName.end());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (out.size() > 6) out.resize(6);
    return out;
}

std::size_t commandCount(const tf::DrawList& list)
{
    std::size_t n = list.commands().size();
    for (const tf::DrawList& layer : list.layers()) n += commandCount(layer);
    return n;
}

// The most screen pixels one picture pixel covers in a triangle: the longer of the two picture axes
// as drawn (0 when the triangle shows no area of the picture).
double screenPerPixel(const tf::DrawVertex& a, const tf::DrawVertex& b, const tf::DrawVertex& c, double width,
                      double height, double screenScale)
{
    auto x = [](const tf::DrawVertex& v) { return static_cast<double>(v.x / v.w); };
    auto y = [](const tf::DrawVertex& v) { return static_cast<double>(v.y / v.w); };
    const double p1x = x(b) - x(a), p1y = y(b) - y(a), p2x = x(c) - x(a), p2y = y(c) - y(a);
    const double t1x = (b.u - a.u) * width, t1y = (b.v - a.v) * height;
    const double t2x = (c.u - a.u) * width, t2y = (c.v - a.v) * height;
    const double det = t1x * t2y - t2x * t1y;
    if (std::abs(det) < 1e-9) return 0;
    // The map from picture pixels to design units: its columns are the picture's axes as drawn.
    const double m00 = (p1x * t2y - p2x * t1y) / det, m01 = (p2x * t1x - p1x * t2x) / det;
    const double m10 = (p1y * t2y - p2y * t1y) / det, m11 = (p2y * t1x - p1y * t2x) / det;
    return screenScale * std::max(std::hypot(m00, m10), std::hypot(m01, m11));
}

// Records, per picture, the most screen pixels one of its pixels covers in this list and its layers.
void recordScales(const tf::DrawList& list, double screenScale, std::map<std::string, double>& scales,
                  std::map<std::string, std::pair<int, int>>& pixelSizes)
{
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    for (const tf::DrawCommand& c : list.commands()) {
        if (c.layer >= 0 || !c.texture) continue;
        const double w = c.texture->pixelsWide(), h = c.texture->pixelsHigh();
        double& most = scales[c.texture->getName()];
        pixelSizes.try_emplace(c.texture->getName(), c.texture->pixelsWide(), c.texture->pixelsHigh());
        for (uint32_t i = c.firstIndex; i + 2 < c.firstIndex + c.indexCount; i += 3)
            most = std::max(most, screenPerPixel(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], w, h, screenScale));
    }
    for (const tf::DrawList& layer : list.layers()) recordScales(layer, screenScale, scales, pixelSizes);
}

} // namespace

int main(int argc, char** argv)
{
    Args args;
    if (!parse(argc, argv, args)) {
        std::fprintf(stderr, "usage: frame_budget [--level N] [--draw | --picture-scales] [--size WxH] [--seed N] [--jvm] "
                             "[--assets DIR]\n");
        return 2;
    }
    tf::ProgramOptions options;
    options.headless = true;
    options.autoplay = true;
    options.level = args.level;
    options.noJvm = !args.jvm;
    options.seed = args.seed;
    options.size = tf::Size(static_cast<float>(args.width), static_cast<float>(args.height));
    options.dataDir = tf::makeTempFolder("tf-frame-budget");
    options.assetDir = !args.assets.empty() ? args.assets : (std::getenv("TF_ASSET_DIR") ? std::getenv("TF_ASSET_DIR") : "");
    std::string error;
    int status = 0;
    auto session = tf::Session::create(options, error, status);
    if (!session) {
        std::fprintf(stderr, "frame_budget: %s\n", error.c_str());
        return status;
    }
    if (args.draw) session->decodeFirstSceneAhead();
    const tf::Size surface = session->surface();
    session->launch(nullptr, [surface](const std::string& title) { return tf::GLView::createPlain(title, surface); });

    tf::OffscreenGl gl;
    using Finish = void (*)();
    Finish finish = nullptr;
    if (args.draw) {
        if (!gl.open() || !gl.renderer().beginOffscreen(args.width, args.height)) {
            std::fprintf(stderr, "frame_budget: no offscreen GL\n");
            return 1;
        }
        finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
        gl.renderer().uploadDecodedAhead();
    }

    std::map<std::string, SceneFrames> scenes;
    std::map<std::string, double> scales;
    std::map<std::string, std::pair<int, int>> pixelSizes;
    tf::DrawList list;
    double worstMs = 0;
    int over25 = 0, over33 = 0;
    // The slowest frames: wall milliseconds, frame number and scene.
    std::vector<std::tuple<double, uint64_t, std::string>> slowest;
    const auto started = std::chrono::steady_clock::now();
    while (!session->done(true)) {
        const auto t0 = std::chrono::steady_clock::now();
        const double cpu0 = cpuSeconds();
        session->frame();
        double painted = 0, calls = 0;
        if (args.pictureScales) {
            tf::Director* d = tf::Director::getInstance();
            d->buildDrawList(list);
            recordScales(list, args.width / d->getWinSize().width, scales, pixelSizes);
        }
        if (args.draw) {
            tf::Director* d = tf::Director::getInstance();
            d->buildDrawList(list);
            const tf::Rect screen(0, 0, d->getWinSize().width, d->getWinSize().height);
            painted = list.paintedScreens(screen);
            calls = static_cast<double>(commandCount(list));
            SceneFrames& frames = scenes[session->runningSceneClass()];
            if (frames.painted.empty() || painted > *std::max_element(frames.painted.begin(), frames.painted.end()))
                frames.busiest = painters(list, screen);
            gl.renderer().render(list, args.width, args.height, d->getWinSize());
            if (finish) finish();
        }
        const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        SceneFrames& frames = scenes[session->runningSceneClass()];
        frames.cpuMs.push_back((cpuSeconds() - cpu0) * 1000);
        frames.wallMs.push_back(wallMs);
        frames.painted.push_back(painted);
        frames.drawCalls.push_back(calls);
        worstMs = std::max(worstMs, wallMs);
        slowest.emplace_back(wallMs, session->framesRun(), session->runningSceneClass());
        std::sort(slowest.begin(), slowest.end(), std::greater<>());
        if (slowest.size() > 5) slowest.pop_back();
        over25 += wallMs > 25;
        over33 += wallMs > 33;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    nlohmann::ordered_json out;
    if (args.pictureScales) {
        for (const auto& [name, scale] : scales) {
            const auto& [w, h] = pixelSizes[name];
            out[name] = {{"pixels", {w, h}}, {"screen_per_pixel", scale}};
        }
        std::printf("%s\n", out.dump(1).c_str());
        return 0;
    }
    const double gameSeconds = static_cast<double>(session->framesRun()) / 60.0;
    out["frames"] = session->framesRun();
    out["game_seconds"] = gameSeconds;
    out["wall_seconds"] = wall;
    out["game_seconds_per_wall_second"] = gameSeconds / wall;
    out["fps"] = static_cast<double>(session->framesRun()) / wall;
    out["worst_frame_ms"] = worstMs;
    out["frames_over_25ms"] = over25;
    out["frames_over_33ms"] = over33;
    out["slowest_frames"] = slowest;
    out["peak_rss_mib"] = peakMiB();
    out["autoplay_failure"] = session->autoplayFailure();
    for (const auto& [name, f] : scenes) {
        out["scenes"][name] = {{"frames", f.cpuMs.size()},
                               {"median_cpu_ms", median(f.cpuMs)},
                               {"median_wall_ms", median(f.wallMs)},
                               {"median_painted_screens", median(f.painted)},
                               {"max_painted_screens", *std::max_element(f.painted.begin(), f.painted.end())},
                               {"median_draw_calls", median(f.drawCalls)},
                               {"busiest_frame", f.busiest}};
    }
    std::printf("%s\n", out.dump().c_str());
    session.reset();
    std::error_code ignored;
    std::filesystem::remove_all(options.dataDir, ignored);
    return 0;
}
