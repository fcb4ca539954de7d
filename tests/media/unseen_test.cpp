// What changes no pixel is never drawn: fully transparent pictures and pictures wholly off the
// design area add no triangles and no draw call, while their children still draw.
#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/media/sprite.h"
#include "engine/nodes/scene.h"
#include "engine/render/draw_list.h"
#include "tests/media/media_fixture.h"

using namespace tf;
using tf::testing::MediaStage;

namespace {

struct Placed {
    const char* what;
    Vec2 position;  // lower-left corner of a 200 by 100 picture
    int opacity;
    bool drawn;
};

// The running scene's draw list, as the hosts build it.
DrawList frameOf(MediaStage& s, Scene* scene)
{
    s.host.director()->runWithScene(scene);
    s.host.runFrames(1);
    DrawList list;
    s.host.director()->buildDrawList(list);
    return list;
}

} // namespace

TEST(UnseenPictures, AreLeftOutOfTheFrameButTheirChildrenStillDraw)
{
    MediaStage s;
    s.assets.addPicture("dimmer.png", 16, 16, {0, 0, 0, 255});
    s.assets.addPicture("card.png", 200, 100, {255, 255, 255, 255});

    Scene* scene = Scene::create();
    // A full-screen dimmer at opacity 0, holding an opaque card.
    Sprite* dimmer = Sprite::create("dimmer.png");
    dimmer->setAnchorPoint(Vec2(0, 0));
    dimmer->setScale(1136 / 16.0f, 640 / 16.0f);
    dimmer->setOpacity(0);
    scene->addChild(dimmer);
    Sprite* card = Sprite::create("card.png");
    card->setPosition(8, 8);
    dimmer->addChild(card);
    DrawList list = frameOf(s, scene);

    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture, card->getTexture());
    EXPECT_EQ(list.quadCount(), 1u);
    EXPECT_EQ(list.vertices().size(), 4u);

    // Drawn everything, the dimmer is one more draw call and a whole screen more to paint.
    s.host.director()->setSkipsUnseen(false);
    DrawList all;
    s.host.director()->buildDrawList(all);
    EXPECT_EQ(all.commands().size(), 2u);
    const Rect screen(0, 0, 1136, 640);
    EXPECT_NEAR(all.paintedScreens(screen) - list.paintedScreens(screen), 1.0, 1e-6);
}

TEST(UnseenPictures, OnlyWhatLiesWhollyOffTheDesignAreaOrIsFullyTransparentGoes)
{
    const Placed cases[] = {
        {"inside", {400, 300}, 255, true},
        {"faint", {400, 300}, 1, true},
        {"transparent", {400, 300}, 0, false},
        {"right edge overlapped", {1000, 300}, 255, true},
        {"touching the right edge from outside", {1136, 300}, 255, false},
        {"beyond the left edge", {-201, 300}, 255, false},
        {"touching the left edge from outside", {-200, 300}, 255, false},
        {"a tool waiting above the screen", {400, 1640}, 255, false},
        {"below, one unit showing", {400, -99}, 255, true},
    };
    for (const Placed& c : cases) {
        SCOPED_TRACE(c.what);
        MediaStage s;
        s.assets.addPicture("card.png", 200, 100, {255, 255, 255, 255});
        Scene* scene = Scene::create();
        Sprite* card = Sprite::create("card.png");
        card->setAnchorPoint(Vec2(0, 0));
        card->setPosition(c.position);
        card->setOpacity(c.opacity);
        scene->addChild(card);
        DrawList list = frameOf(s, scene);
        EXPECT_EQ(list.commands().size(), c.drawn ? 1u : 0u);
        EXPECT_EQ(list.vertices().size(), c.drawn ? 4u : 0u);
    }
}
