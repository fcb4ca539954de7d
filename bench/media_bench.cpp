// Media drawing: building the draw list for 1,000 sprites, and drawing that list offscreen.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/director/director.h"
#include "engine/media/sprite.h"
#include "engine/nodes/scene.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/offscreen_gl.h"

namespace {

constexpr int kSprites = 1000;
const char* const kPictures[] = {"leaf.png", "stone.png", "cloud.png", "star.png"};

// An asset folder of a few small pictures, and a scene of 1,000 turned, tinted sprites over them.
struct SpriteField {
    std::string folder;
    std::unique_ptr<tf::HeadlessHost> host;

    // The order matters: the pictures must be on disk before the host opens the folder and the
    // sprites ask for them by name.
    SpriteField()
    {
        folder = tf::makeTempFolder("tf-bench");
        // Every byte is 200, alpha included, so the pictures are plain grey and partly
        // see-through.
        std::vector<uint8_t> rgba(64 * 64 * 4, 200);
        for (const char* name : kPictures) tf::writePng(folder + "/" + name, 64, 64, rgba);
        tf::HeadlessHost::Options options;
        options.assetFolder = folder;
        host = std::make_unique<tf::HeadlessHost>(options);
        tf::Scene* scene = tf::Scene::create();
        for (int i = 0; i < kSprites; ++i) {
            tf::Sprite* s = tf::Sprite::create(kPictures[i % 4]);
            // The strides 37 and 53 scatter the sprites over the screen: number 40 lands at 1480 %
            // 1136 = 344 and 2120 % 640 = 200.
            s->setPosition(static_cast<float>((i * 37) % 1136), static_cast<float>((i * 53) % 640));
            s->setRotation(static_cast<float>(i % 360));
            s->setColor(tf::Color3B(255, static_cast<uint8_t>(i % 256), 128));
            // Stays within 128 to 255, so no sprite is fully transparent.
            s->setOpacity(128 + i % 128);
            scene->addChild(s);
        }
        host->director()->runWithScene(scene);
        host->runFrames(1);
    }
    ~SpriteField()
    {
        // The host goes before the folder it reads from. The error code keeps a failed removal
        // from throwing out of the destructor.
        host.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

void BM_BuildDrawList1000Sprites(benchmark::State& state)
{
    SpriteField field;
    // Declared outside the loop so that the last list built can still be counted after it.
    tf::DrawList list;
    for (auto _ : state) {
        field.host->director()->buildDrawList(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["quads"] = static_cast<double>(list.quadCount());
}
BENCHMARK(BM_BuildDrawList1000Sprites)->Unit(benchmark::kMicrosecond);

void BM_DrawOffscreen1000Sprites(benchmark::State& state)
{
    SpriteField field;
    // Declared after the field, so it is destroyed first, while the host is still there.
    tf::OffscreenGl gl;
    if (!gl.open()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    std::vector<uint8_t> rgba;
    // Each iteration builds the list, draws it at 1136 by 640 and reads the pixels back.
    for (auto _ : state) {
        gl.capture(rgba);
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(BM_DrawOffscreen1000Sprites)->Unit(benchmark::kMillisecond);

} // namespace
