/*
 * Plays the garage level through touches, finding nodes by their picture and reading their
 * positions when they are needed. Small moves such as Rub_With and Tap are chained into whole
 * steps, and the Reach_ methods build on each other, so Reach_Choices runs everything from the
 * clean-up to the pumped tyres. The scene's step number ties them together: most chains wait for
 * it before the next tool is pressed, since a tool has to arrive first. The methods therefore work
 * only in the order of the level, each from the step where the one before it stopped.
 */
#include "tests/garage/garage_fixture.h"

#include <string>

#include "engine/media/sprite.h"
#include "engine/nodes/scene.h"
#include "engine/query/scene_query.h"
#include "game/levels/garage/Garage_Pictures.h"
#include "game/levels/garage/Garage_View.h"

using namespace tf;

using garage_pictures::Numbered;

void GarageLevel::SetUp()
{
    Run(Garage_View::createScene());
    Close_Story(GRGV_THINK);
}

Garage_View* GarageLevel::scene() const
{
    // The cast is not checked at run time and relies on the class name given to the lookup. The
    // running scene is asked each time, so the result is the garage only while no other scene runs
    // on top of it.
    return static_cast<Garage_View*>(query::firstByClass(host->director()->getRunningScene(), "Garage_View"));
}

Sprite* GarageLevel::Sprite_Of(const char* picture) const
{
    return static_cast<Sprite*>(Picture(picture));
}

void GarageLevel::Wait_Step(int step)
{
    // A failed ASSERT returns from this function only, and the caller carries on, so the message
    // names the step that was not reached.
    ASSERT_TRUE(Wait_Until([&] { return scene()->step() == step; }, 20)) << "step " << step;
    host->runSeconds(kToolArrives);
}

void GarageLevel::Drop_Trash(int n, Vec2 at)
{
    const Vec2 from = Centre(Sprite_Of(Numbered("GRG_Trash_%d.png", n).c_str()));
    Stroke({from, at}, 8);
    Lift(at);
}

void GarageLevel::Bin_All_Trash()
{
    for (int n = 1; n <= 7; ++n) {
        // The hand's hint has to be showing again before the next piece is taken.
        Wait_Hint(GRGV_Hand);
        Drop_Trash(n, kOverBin);
    }
}

// The finger stays down after the last piece. Callers that go on to another tool either let the
// next press follow or lift the finger themselves.
void GarageLevel::Rub_Pieces(const char* tool, const char* pattern, int count, Vec2 fingerFromPiece)
{
    Vec2 start = Centre(Sprite_Of(tool));
    Press(start);
    for (int n = 1; n <= count; ++n) {
        Sprite* piece = Sprite_Of(Numbered(pattern, n).c_str());
        // The finger is held beside the piece and not on it. With kMopFromDirt of (5, 80), a stain
        // at (300, 150) is rubbed with the finger at (305, 230).
        const Vec2 spot = piece->getPosition() + fingerFromPiece;
        // The way is covered in four equal moves, so from x 100 to x 500 the finger passes 200,
        // 300 and 400. The next piece starts from this spot, which keeps the path unbroken.
        for (int f = 1; f <= 4; ++f) Move_To(start + (spot - start) * (static_cast<float>(f) / 4));
        Rub_Over(spot, [piece] { return piece->getOpacity() == 0; }, 60);
        start = spot;
    }
}

void GarageLevel::Mop_Floor()
{
    Rub_Pieces("GRG_MopTool_1.png", "GRG_FloorDirt_%d.png", 6, kMopFromDirt);
}

void GarageLevel::Sweep_Webs()
{
    Rub_Pieces("GRG_BroomTool_1.png", "GRG_SpiderWeb_%d.png", 3, kBroomFromWeb);
}

void GarageLevel::Clean_Garage()
{
    Wait_Step(0);
    Bin_All_Trash();
    Wait_Step(1);
    Mop_Floor();
    Wait_Step(2);
    Sweep_Webs();
    Wait_Step(3);
    Close_Story(GRGV_THINK);
    host->runSeconds(1);
}

void GarageLevel::Rub_With(const char* tool, Vec2 at, const std::function<bool()>& done)
{
    const Vec2 start = Centre(Sprite_Of(tool));
    Press(start);
    for (int f = 1; f <= 4; ++f) Move_To(start + (at - start) * (static_cast<float>(f) / 4));
    Rub_Over(at, done, 600);
    Lift(at);
}

void GarageLevel::Soap_Car()
{
    Node* foam = Picture("GRG_CarFoam.png");
    // The foam's tag tells how far the wash is: 1 once the car is fully soaped, 2 once it is
    // rinsed.
    Rub_With("GRG_Sponge.png", kOnCar, [foam] { return foam->getTag() == 1; });
}

void GarageLevel::Rinse_Car()
{
    Node* foam = Picture("GRG_CarFoam.png");
    Rub_With("GRG_WaterPipe.png", kOnCar, [foam] { return foam->getTag() == 2; });
}

void GarageLevel::Scrub_Tyre(int side)
{
    Node* mud = Picture(Numbered("GRG_TayerDirt_%d.png", side + 1));
    Rub_With("GRG_Brush.png", Centre(mud) + kBrushFromTyre, [mud] { return mud->getTag() == 1; });
}

void GarageLevel::Wash_Car()
{
    Soap_Car();
    Wait_Step(4);
    Rinse_Car();
    Wait_Step(5);
    Scrub_Tyre(0);
    host->runSeconds(0.6);
    Scrub_Tyre(1);
    Wait_Step(6);
}

void GarageLevel::Tap(Vec2 point)
{
    Press(point);
    Lift(point);
}

void GarageLevel::Fit_Windscreen()
{
    for (int n : {4, 3, 2, 1}) {
        Tap(Picture("GRG_GlassMove_" + std::to_string(n) + ".png")->getPosition());
        // This outlasts the 0.2 s input lock that follows each tapped piece, otherwise the next
        // tap would be lost.
        host->runSeconds(0.25);
    }
    Wait_Step(7);
    Stroke({Centre(Sprite_Of("GRG_GlassThumb.png")), kOverGlassFrame}, 8);
    Lift(kOverGlassFrame);
    Wait_Step(8);
}

void GarageLevel::Pour(const char* can, Vec2 at)
{
    Stroke({Centre(Sprite_Of(can)), at}, 8);
    Lift(at);
}

void GarageLevel::Tap_Wire(int wire)
{
    Tap(Centre(Picture(wire == 0 ? "BONT_Wire1_2.png" : "BONT_Wire2_2.png")));
}

void GarageLevel::Repair_Engine()
{
    // The stack is measured while the engine bay is on it, so the caller must have waited for the
    // bay to open. The repair is over when the stack has popped from this size.
    const std::size_t stack = host->director()->getSceneStackSize();
    host->runSeconds(2);
    Pour("BONT_caroil.png", kOverOilFiller);
    host->runSeconds(6);
    Pour("BONT_WaterCan.png", kOverWaterFiller);
    host->runSeconds(5);
    Tap_Wire(0);
    host->runSeconds(2);
    Tap_Wire(1);
    ASSERT_TRUE(Wait_Until([&] { return Popped(stack); }, 5));
}

void GarageLevel::Reach_Petrol()
{
    Clean_Garage();
    Wash_Car();
    Fit_Windscreen();
    Tap({940, 400});
    ASSERT_TRUE(Wait_Until([&] { return query::firstByClass(Root(), "Bonet_View") != nullptr; }, 2));
    Repair_Engine();
    Wait_Step(9);
}

void GarageLevel::Reach_Pump()
{
    Reach_Petrol();
    Stroke({Centre(Sprite_Of("GRG_PetrolPipe_1.png")), kOverFiller}, 6);
    Lift(kOverFiller);
    // Only the step is awaited here, because the pause that follows is longer than the one in
    // Wait_Step.
    ASSERT_TRUE(Wait_Until([&] { return scene()->step() == 10; }, 7));
    host->runSeconds(4.2);
}

void GarageLevel::Pump_Tyre(int side)
{
    const Vec2 tyre = Centre(Picture(Numbered("GRG_TayerDirt_%d.png", side + 1)));
    Stroke({Centre(Sprite_Of("GRG_AirPump_1.png")), tyre + Vec2(0, 40)}, 8);
    Lift(tyre + Vec2(0, 40));
    host->runSeconds(5);
}

void GarageLevel::Reach_Choices()
{
    Reach_Pump();
    Pump_Tyre(0);
    Pump_Tyre(1);
    ASSERT_TRUE(Wait_Until([&] { return scene()->step() == 11; }, 2));
    host->runSeconds(3);
}

void GarageLevel::Choose_Category(int category)
{
    Tap(Centre(Picture(Numbered("GRG_Main_Icon_%d_1.png", category))));
    host->runSeconds(0.3);
}

void GarageLevel::Choose_Thumb(int thumb)
{
    // Thumbnails are found by their place among the panel's children, so thumbnail 3 is child 2.
    // The category must be opened first, and a number below 1 would wrap round to a huge index.
    Tap(Centre(Picture("GRG_BottomPanel.png")->getChildren()[static_cast<std::size_t>(thumb - 1)]));
    host->runSeconds(0.3);
}
