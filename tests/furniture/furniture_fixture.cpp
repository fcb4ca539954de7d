/*
 * Runs a layer that holds little more than the HUD on a headless host. Furniture_Stage sets the
 * globals and stored switches to known values, then creates the scene, whose init fills the static
 * pointers that the stage's accessors return. Those statics are shared, so they describe the scene
 * built last.
 */
#include "furniture_fixture.h"

#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"

using namespace tf;

Setting_Panel* Furniture_Scene::Test_STN = nullptr;
Hand_Indication* Furniture_Scene::Test_Hand = nullptr;
Thought_popup* Furniture_Scene::Test_THINK = nullptr;
bool Furniture_Scene::withStory = false;

bool Furniture_Scene::init()
{
    if (!Layer::init()) return false;
    Create_Hud_Trio(withStory ? &Test_THINK : nullptr, &Test_Hand, &Test_STN);
    Register_Touch();
    Apply_Screen_Fit(Test_STN);
    return true;
}

HeadlessHost::Options Furniture_Stage::options(Size surface)
{
    HeadlessHost::Options o;
    o.surface = surface;
    return o;
}

Furniture_Stage::Furniture_Stage(int level, int direction, bool story, Size surface) : host(options(surface))
{
    Max_ScaleX = Max_ScaleY = 1;
    Compute_Screen_Fit(surface);
    Selected_Level = level;
    Direction = direction;
    for (int& t : Text_Sequence) t = 0;
    FISH_POPUP_OPEN = 0;
    Full_Ad_CNT = Banner_Ad_CNT = 0;
    IS_FULL_AD = IS_BANNER_AD = false;
    // Must precede Create_Scene: init takes no arguments and reads this static to decide whether a
    // story popup is made.
    Furniture_Scene::withStory = story;
    host.store().setBoolForKey("SoundOn", true);
    host.store().setBoolForKey("MusicOn", true);
    host.director()->runWithScene(Scene_Frame::Create_Scene<Furniture_Scene>());
    host.runFrames(1);
}

void Furniture_Stage::tapNode(const Node* node) { host.tap(query::worldPoint(node, {0.5f, 0.5f})); }
