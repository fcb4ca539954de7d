// The cost of one frame of the engine core: 2,000 nodes, each running a repeating
// sequence of moves, fades and calls.
#include <benchmark/benchmark.h>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/scene.h"
#include "platform/headless/headless_host.h"

using namespace tf;

static void BM_FrameWith2000AnimatedNodes(benchmark::State& state)
{
    HeadlessHost host;
    Scene* scene = Scene::create();
    host.director()->runWithScene(scene);
    int calls = 0;
    // All 2,000 nodes start their sequence together, so they stay in step. One round lasts 1.6 s,
    // or 96 frames, and the calls all fall in its 48th frame (0.5 s and 0.3 s), which makes single
    // frames differ in cost.
    for (int i = 0; i < 2000; ++i) {
        Node* n = Node::create();
        n->setPosition(static_cast<float>(i % 1136), static_cast<float>(i % 640));
        scene->addChild(n);
        n->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(0.5f, {10, 0}), FadeTo::create(0.3f, 100), CallFunc::create([&calls] { ++calls; }),
             MoveBy::create(0.5f, {-10, 0}), FadeIn::create(0.2f), DelayTime::create(0.1f)})));
    }
    // An action takes its first step in the frame after it was added, so these frames keep the
    // start out of the timing.
    host.runFrames(2);
    for (auto _ : state) host.runFrames(1);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_FrameWith2000AnimatedNodes)->Unit(benchmark::kMicrosecond);
