// Level 4 on a fresh install in the headless host, the garage scene running,
// and the child's moves of its clean-up: trash into the bin, the mop over
// the floor stains, the broom over the webs.
#pragma once

#include <functional>

#include "engine/math/geometry.h"
#include "tests/support/level_fixture.h"

namespace tf {
class Sprite;
}
class Garage_View;

class GarageLevel : public Level_Test {
protected:
    GarageLevel() : Level_Test(4) {}
    void SetUp() override;

    Garage_View* scene() const;
    tf::Sprite* Sprite_Of(const char* picture) const;
    // Waits until the scene is at the step and its tool has arrived.
    void Wait_Step(int step);

    // Takes the trash piece (1 to 7) and lets it go at the point.
    void Drop_Trash(int n, tf::Vec2 at);
    void Bin_All_Trash();
    // Picks up the step's tool and rubs each piece (a numbered picture pattern) until it is clean.
    void Rub_Pieces(const char* tool, const char* pattern, int count, tf::Vec2 fingerFromPiece);
    void Mop_Floor();
    void Sweep_Webs();
    // Steps 0 to 2 done: the car has come in and the story bubble about it is closed.
    void Clean_Garage();
    // With the step's tool in hand (taken from its picture), rubs at the point until done() holds.
    void Rub_With(const char* tool, tf::Vec2 at, const std::function<bool()>& done);
    void Soap_Car();
    void Rinse_Car();
    // Scrubs the tyre (0 left, 1 right) clean and lets the brush go.
    void Scrub_Tyre(int side);
    // Steps 3 to 5 done: the car is clean and the broken windscreen waits (step 6).
    void Wash_Car();
    // Steps 6 and 7 done: the bonnet waits (step 8).
    void Fit_Windscreen();
    void Tap(tf::Vec2 point);

    // The engine bay's moves: a can (its picture) taken and let go at the point, a wire (0 or 1) tapped.
    void Pour(const char* can, tf::Vec2 at);
    void Tap_Wire(int wire);
    // Oil, water and both wires, until the bay pops.
    void Repair_Engine();
    // From the start to the petrol nozzle in place (step 9), and to the air pump (step 10).
    void Reach_Petrol();
    void Reach_Pump();
    // Takes the pump to the tyre (0 left, 1 right) and waits until it is back in its place.
    void Pump_Tyre(int side);
    // From the start to the choices (step 11), the category icons in place.
    void Reach_Choices();
    // A category icon (1 to 4) or a thumbnail (1 to 5) tapped, and the input lock waited out.
    void Choose_Category(int category);
    void Choose_Thumb(int thumb);

    // Where a finger holds a piece to drop it into the dustbin.
    // A step's tool is in place and its hint on this long after the step begins.
    static constexpr double kToolArrives = 1.8;
    static constexpr tf::Vec2 kOverBin{117, 190};
    static constexpr tf::Vec2 kMopFromDirt{5, 80};
    static constexpr tf::Vec2 kBroomFromWeb{-40, -60};
    static constexpr tf::Vec2 kOnCar{500, 250};
    static constexpr tf::Vec2 kBrushFromTyre{40, 0};
    static constexpr tf::Vec2 kOverGlassFrame{720, 410};
    static constexpr tf::Vec2 kOverOilFiller{330, 400};
    static constexpr tf::Vec2 kOverWaterFiller{730, 420};
    static constexpr tf::Vec2 kOverFiller{200, 330};
};
