// The cost of cutting what opaque pictures hide, on a busy list: two full-screen backgrounds and
// 400 small pictures, with a list's largest number of covers among them (two of them backgrounds);
// and of folding a story dimmer around a camp fire (a ground, a boy of 40 triangles, a flame of 90
// additive particles, 25 sparks scattered over the screen, then the dimmer). The argument 1
// builds the list and cuts it (as the game draws), 0 only builds it.
#include <benchmark/benchmark.h>

#include "engine/render/draw_list.h"

using namespace tf;

static void BM_BusyListCutUnderCovers(benchmark::State& state)
{
    const float uv[4] = {0, 0, 1, 1};
    const Rect screen(0, 0, 1136, 640);
    const Color4B opaque(255, 255, 255, 255);
    for (auto _ : state) {
        DrawList list;
        list.setVisibleArea(screen);
        for (int background = 0; background < 2; ++background) {
            const std::size_t since = list.position();
            list.addQuad(nullptr, Mat4(), screen, uv, opaque);
            list.addCover(since, Mat4(), Rect(0, 0, 1136, background == 0 ? 640 : 300));
        }
        for (int i = 0; i < 400; ++i) {
            const Mat4 at = Mat4::translation(static_cast<float>(i * 37 % 1036), static_cast<float>(i * 53 % 540));
            const std::size_t since = list.position();
            list.addQuad(nullptr, at, Rect(0, 0, 100, 100), uv, opaque);
            if (i % 100 == 99) list.addCover(since, at, Rect(10, 10, 80, 80));
        }
        if (state.range(0) != 0) list.hideCovered(screen);
        benchmark::DoNotOptimize(list.indices().data());
    }
}
BENCHMARK(BM_BusyListCutUnderCovers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void BM_DimmerFoldedAroundAFire(benchmark::State& state)
{
    const float uv[4] = {0, 0, 1, 1};
    const Rect screen(0, 0, 1136, 640);
    auto square = [](float x, float y, float size, Color4B c) {
        std::vector<DrawVertex> v;
        for (float dy : {0.0f, size})
            for (float dx : {0.0f, size}) v.push_back({x + dx, y + dy, 0, 1, 0, 0, c.r, c.g, c.b, c.a});
        return v;
    };
    const std::vector<uint16_t> two{0, 1, 2, 1, 3, 2};
    std::vector<DrawVertex> boy;
    std::vector<uint16_t> boyIndices;
    for (int i = 0; i < 42; ++i) boy.push_back({60.0f + i % 6 * 30, 20.0f + i / 6 * 75.0f, 0, 1, 0, 0, 250, 200, 180, 255});
    for (uint16_t t = 0; t < 40; ++t)
        for (uint16_t k : {t, static_cast<uint16_t>(t + 1), static_cast<uint16_t>(t + 6)}) boyIndices.push_back(k);
    DrawList list;
    for (auto _ : state) {
        list.clear();
        list.setVisibleArea(screen);
        list.addQuad(nullptr, Mat4(), screen, uv, Color4B(40, 90, 40, 255));
        list.addTriangles(nullptr, boy, boyIndices);
        for (int i = 0; i < 90; ++i)
            list.addTriangles(nullptr, square(510.0f + i * 7 % 80, 190.0f + i * 11 % 100, 12, Color4B(255, 180, 60, 200)),
                              two, BlendMode::Additive);
        for (int i = 0; i < 25; ++i)
            list.addTriangles(nullptr, square(300.0f + i * 131 % 780, 250.0f + i * 67 % 380, 4, Color4B(255, 220, 120, 255)),
                              two, BlendMode::Additive);
        const std::size_t since = list.position();
        list.addQuad(nullptr, Mat4(), Rect(-100, -100, 1336, 840), uv, Color4B(0, 0, 0, 170));
        list.addDimmer(since, 170 / 255.0f);
        if (state.range(0) != 0) list.hideCovered(screen);
        benchmark::DoNotOptimize(list.indices().data());
    }
    state.counters["screens"] = list.paintedScreens(screen);
}
BENCHMARK(BM_DimmerFoldedAroundAFire)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
