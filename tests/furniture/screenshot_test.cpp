// A frame of the furniture together, drawn offscreen: the HUD panel with its settings popup open,
// a story popup and a hand hint over a room.
#include <gtest/gtest.h>

#include "engine/media/sprite.h"
#include "furniture_fixture.h"
#include "game/app/Globals.h"
#include "platform/headless/offscreen_gl.h"

using namespace tf;

namespace {

TEST(FurnitureFrame, PanelPopupStoryAndHint)
{
    Furniture_Stage stage(5, 1, false);
    Node* layer = stage.host.director()->getRunningScene()->getChildren().front();
    Sprite* room = Sprite::create("DA_BG.png");
    room->setPosition(568, 320);
    layer->addChild(room, -1);
    stage.hand()->TapEffect({900, 300}, 0, 0.5f, -1, 180);
    stage.panel()->Open_Setting_Popup();
    stage.host.runSeconds(0.5);
    // A story told later in the scene opens over the settings popup.
    layer->addChild(Thought_popup::create(), 10);
    stage.host.runSeconds(2.5);
    ASSERT_TRUE(stage.panel()->isSettingPopupOpen());
    OffscreenGl gl;
    if (!gl.open()) GTEST_SKIP() << "no GL context on this machine";
    std::string path = std::string(TF_BINARY_DIR) + "/furniture.png";
    ASSERT_TRUE(gl.screenshot(path));
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(gl.capture(rgba));
    // The dimmers darken the room: no pixel of the frame is left at full brightness in its middle.
    const uint8_t* centre = &rgba[(320 * 1136 + 568) * 4];
    EXPECT_LT(centre[0] + centre[1] + centre[2], 3 * 200);
}

} // namespace
