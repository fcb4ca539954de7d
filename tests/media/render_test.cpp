// Headless frames: the media showcase and each transition at mid-progress, drawn offscreen and checked at pixels.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/director/transition.h"
#include "engine/media/sprite.h"
#include "engine/nodes/scene.h"
#include "platform/headless/offscreen_gl.h"
#include "tests/media/media_fixture.h"
#include "tests/media/showcase_scene.h"

using namespace tf;
using tf::testing::filledScene;
using tf::testing::MediaStage;
using tf::testing::Showcase;

namespace {

constexpr int kWidth = 1136, kHeight = 640;

struct Frame {
    std::vector<uint8_t> rgba;
    // The pixel at a design point (design and frame are the same size here).
    Color4B at(Vec2 design) const
    {
        int x = static_cast<int>(design.x), y = kHeight - 1 - static_cast<int>(design.y);
        const uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * kWidth + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // How many pixels of a row (design y) are not black.
    int litInRow(float designY) const
    {
        int lit = 0;
        for (int x = 0; x < kWidth; ++x) {
            Color4B c = at(Vec2(static_cast<float>(x), designY));
            lit += c.r + c.g + c.b > 30;
        }
        return lit;
    }
};

std::string framePath(const std::string& name)
{
    std::filesystem::create_directories(std::string(TF_BINARY_DIR) + "/media-frames");
    return std::string(TF_BINARY_DIR) + "/media-frames/" + name + ".png";
}

struct RenderStage : MediaStage {
    OffscreenGl gl;
    Frame capture(const std::string& name)
    {
        Frame f;
        EXPECT_TRUE(gl.capture(f.rgba, kWidth, kHeight));
        EXPECT_TRUE(gl.screenshot(framePath(name), kWidth, kHeight));
        return f;
    }
};

void expectNear(Color4B got, Color4B want, int tolerance, const char* what)
{
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}


} // namespace

TEST(HeadlessFrame, ShowcaseSceneDrawsEveryNodeAsSet)
{
    RenderStage s;
    tf::testing::addShowcaseAssets(s.assets);
    s.host.director()->runWithScene(tf::testing::buildShowcaseScene());
    s.host.runFrames(1);
    Frame f = s.capture("showcase");
    ASSERT_EQ(f.rgba.size(), static_cast<std::size_t>(kWidth) * kHeight * 4);

    // Red at half opacity over white: pink; the white square's corner is outside the turned card.
    expectNear(f.at(Showcase::kTinted), {255, 127, 127, 255}, 3, "tinted card");
    expectNear(f.at(Showcase::kTinted + Vec2(-75, 75)), {255, 255, 255, 255}, 1, "square corner");
    // The card is turned 30 degrees clockwise: its unturned corner region at (+45, +45) shows white.
    expectNear(f.at(Showcase::kTinted + Vec2(45, 45)), {255, 255, 255, 255}, 1, "turned corner");

    // The bar fills 40 percent of its 400 units, from the left.
    expectNear(f.at(Showcase::kBarLeft + Vec2(10, 0)), {40, 200, 60, 255}, 2, "bar start");
    expectNear(f.at(Showcase::kBarLeft + Vec2(150, 0)), {40, 200, 60, 255}, 2, "bar filled");
    expectNear(f.at(Showcase::kBarLeft + Vec2(170, 0)), {0, 0, 0, 255}, 1, "bar empty");

    // The label shows yellow ink around its centre, and nothing far from it.
    int yellow = 0;
    for (int dx = -250; dx <= 250; ++dx)
        for (int dy = -60; dy <= 60; dy += 4) {
            Color4B c = f.at(Showcase::kLabel + Vec2(static_cast<float>(dx), static_cast<float>(dy)));
            yellow += c.r > 200 && c.g > 180 && c.b < 60;
        }
    EXPECT_GT(yellow, 1000);

    // A positive turn tips the title's top toward the viewer: its top row is wider on screen than its bottom row.
    int top = 0, bottom = 0;
    for (int dx = -150; dx <= 150; ++dx) {
        top += f.at(Showcase::kTilted + Vec2(static_cast<float>(dx), 40)).b > 200;
        bottom += f.at(Showcase::kTilted + Vec2(static_cast<float>(dx), -40)).b > 200;
    }
    EXPECT_GT(top, bottom + 4);
    EXPECT_LT(top, 2 * Showcase::kTiltedHalfWidth + 40);

    // The particles and the skeleton leave their colour on the black ground around their places.
    auto inked = [&f](Vec2 centre, float half) {
        int n = 0;
        for (float dx = -half; dx <= half; dx += 4)
            for (float dy = -half; dy <= half; dy += 4) {
                Color4B c = f.at(centre + Vec2(dx, dy));
                n += c.r + c.g + c.b > 60;
            }
        return n;
    };
    EXPECT_GT(inked(Showcase::kParticles, 60), 10) << "particles under a transparent parent";
    EXPECT_GT(inked(Showcase::kSkeleton + Vec2(0, 60), 60), 10) << "the skeleton";
}

TEST(HeadlessFrame, AnySurfaceSizeStretchesTheDesignArea)
{
    RenderStage s;
    s.assets.addPicture("red.png", 16, 16, {255, 0, 0, 255});
    Scene* scene = Scene::create();
    Sprite* left = Sprite::create("red.png");
    left->setAnchorPoint(Vec2(0, 0));
    left->setScale(kWidth / 2 / 16.0f, kHeight / 16.0f);
    scene->addChild(left);
    s.host.director()->runWithScene(scene);
    s.host.runFrames(1);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(s.gl.capture(rgba, 200, 100));
    ASSERT_EQ(rgba.size(), 200u * 100 * 4);
    EXPECT_EQ(rgba[(50 * 200 + 50) * 4], 255);
    EXPECT_EQ(rgba[(50 * 200 + 150) * 4], 0);
}

struct TransitionCase {
    const char* name;
    TransitionScene* (*make)(float, Scene*);
    // Points that show the outgoing scene (red), the incoming one (blue) and black at mid-progress.
    std::vector<Vec2> outgoing, incoming, dark;
};

TEST(HeadlessFrame, TransitionsAtMidProgress)
{
    const TransitionCase cases[] = {
        {"fade", &TransitionFade::create, {}, {}, {{100, 100}, {1000, 500}}},
        {"radial", &TransitionProgressRadialCW::create, {{300, 320}, {560, 600}}, {{800, 320}, {580, 600}}, {}},
        {"tiles_up", &TransitionFadeUp::create, {{568, 600}}, {{568, 40}}, {}},
        {"tiles_bottom_left", &TransitionFadeBL::create, {{40, 40}}, {{1100, 600}}, {}},
    };
    for (const TransitionCase& c : cases) {
        RenderStage s;
        // Pictures are cached by name for the process: each case names its own.
        std::string red = std::string(c.name) + "_red.png", blue = std::string(c.name) + "_blue.png";
        s.assets.addPicture(red, 16, 16, {255, 0, 0, 255});
        s.assets.addPicture(blue, 16, 16, {0, 0, 255, 255});
        s.host.director()->runWithScene(filledScene(red));
        s.host.runFrames(1);
        s.host.director()->replaceScene(c.make(1.0f, filledScene(blue)));
        s.host.runFrames(31);
        Frame f = s.capture(std::string("transition_") + c.name);
        for (Vec2 p : c.outgoing) expectNear(f.at(p), {255, 0, 0, 255}, 8, c.name);
        for (Vec2 p : c.incoming) expectNear(f.at(p), {0, 0, 255, 255}, 8, c.name);
        for (Vec2 p : c.dark) expectNear(f.at(p), {0, 0, 0, 255}, 12, c.name);
    }
}

TEST(HeadlessFrame, StateIsSetOnlyWhenItChangesAndAFullScreenDimmerAtZeroCostsNoDrawCall)
{
    RenderStage s;
    s.assets.addPicture("ground.png", 16, 16, {0, 120, 0, 255});
    s.assets.addPicture("shade.png", 16, 16, {0, 0, 0, 255});
    s.assets.addFile("Picture_Sizes.txt", "shade.png\t16\t16\nshade.png\tshade\t255\n");
    Scene* scene = filledScene("ground.png");
    Sprite* dimmer = Sprite::create("shade.png");
    dimmer->setAnchorPoint(Vec2(0, 0));
    dimmer->setScale(kWidth / 16.0f, kHeight / 16.0f);
    dimmer->setOpacity(0);
    scene->addChild(dimmer);
    // Two more grounds after the dimmer: the same texture and blend as the first.
    for (float x : {100.0f, 300.0f}) {
        Sprite* patch = Sprite::create("ground.png");
        patch->setPosition(x, 100);
        scene->addChild(patch);
    }
    s.host.director()->runWithScene(scene);
    s.host.runFrames(1);
    Frame f = s.capture("dimmer_at_zero");
    const Renderer::FrameStats& stats = s.gl.renderer().lastFrame();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.textureBinds, 1);
    EXPECT_EQ(stats.blendChanges, 1);
    expectNear(f.at(Vec2(600, 400)), {0, 120, 0, 255}, 1, "the ground shows undimmed");

    // Shown at half opacity over the whole screen the dimmer is folded into the ground under it:
    // still one call, the first ground darkened, the grounds after it not.
    dimmer->setOpacity(128);
    f = s.capture("dimmer_at_half");
    EXPECT_EQ(stats.drawCalls, 1);
    expectNear(f.at(Vec2(600, 400)), {0, 60, 0, 255}, 2, "the ground dimmed");
    expectNear(f.at(Vec2(100, 100)), {0, 120, 0, 255}, 1, "a ground drawn after the dimmer");

    // Drawn as it is, between the grounds: three calls, the ground bound twice, the same pixels.
    s.host.director()->setHidesCovered(false);
    Frame drawn = s.capture("dimmer_at_half_drawn");
    EXPECT_EQ(stats.drawCalls, 3);
    EXPECT_EQ(stats.textureBinds, 3);
    EXPECT_EQ(stats.blendChanges, 1);
    for (Vec2 p : {Vec2(600, 400), Vec2(100, 100), Vec2(5, 5)}) expectNear(drawn.at(p), f.at(p), 1, "folded or drawn");
}

TEST(HeadlessFrame, MoreVerticesThanSixteenBitIndicesReachAreAllDrawn)
{
    RenderStage s;
    s.assets.addPicture("dot.png", 1, 1, {255, 255, 255, 255});
    Scene* scene = Scene::create();
    // 16,500 quads are 66,000 vertices: the last ones are drawn from past the 65,536th.
    for (int i = 0; i < 16500; ++i) {
        Sprite* dot = Sprite::create("dot.png");
        dot->setAnchorPoint(Vec2(0, 0));
        dot->setScale(2);
        dot->setPosition(static_cast<float>(i % 500) * 2, static_cast<float>(i / 500) * 2);
        scene->addChild(dot);
    }
    s.host.director()->runWithScene(scene);
    s.host.runFrames(1);
    Frame f = s.capture("many_vertices");
    EXPECT_EQ(s.gl.renderer().lastFrame().drawCalls, 2);
    expectNear(f.at(Vec2(1, 1)), {255, 255, 255, 255}, 0, "the first quad");
    expectNear(f.at(Vec2(999, 65)), {255, 255, 255, 255}, 0, "the last quad");
    expectNear(f.at(Vec2(1001, 65)), {0, 0, 0, 255}, 0, "beside the last quad");
}
