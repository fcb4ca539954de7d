// What the bot reads as a hint: only what a scene's hand indication shows.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/media/sprite.h"
#include "engine/nodes/scene.h"
#include "game/furniture/Hand_Indication.h"
#include "platform/headless/headless_host.h"
#include "tools/autoplay/screen_reading.h"

namespace tf::autoplay {
namespace {

TEST(ScreenReading, HintsComeOnlyFromTheScenesHandIndication)
{
    HeadlessHost host;
    Scene* scene = Scene::create();
    // Pictures that look like hints but belong to the scene itself.
    for (const char* picture : {"Hand_indication.png", "Round_Indication.png", "Arrow_Indication.png"}) {
        Sprite* lookalike = Sprite::create(picture);
        lookalike->setPosition(300, 300);
        scene->addChild(lookalike);
    }
    host.director()->runWithScene(scene);
    host.runSeconds(1);
    Screen_View view = Read_Screen();
    EXPECT_FALSE(view.handVisible);
    EXPECT_FALSE(view.markedTarget);

    Hand_Indication* hand = Hand_Indication::create();
    scene->addChild(hand);
    hand->TapEffect({800, 200}, 0, 0.6f, -1, 0);
    hand->Round1Indi1({600, 400}, 0, 0.6f, -1);
    host.runSeconds(1);
    view = Read_Screen();
    ASSERT_TRUE(view.handVisible);
    EXPECT_LT(std::hypot(view.fingertip.x - 800, view.fingertip.y - 200), 80)
        << view.fingertip.x << "," << view.fingertip.y;
    ASSERT_TRUE(view.markedTarget);
    EXPECT_LT(std::hypot(view.markedTarget->x - 600, view.markedTarget->y - 400), 5);
}

} // namespace
} // namespace tf::autoplay
