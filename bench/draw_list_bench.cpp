// The cost of cutting what opaque pictures hide, on a busy list: two full-screen backgrounds and
// 400 small pictures, with a list's largest number of covers among them (two of them backgrounds).
// The argument 1 builds the list and cuts it (as the game draws), 0 only builds it.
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
