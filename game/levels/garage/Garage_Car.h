// The family car in the garage and what washing it takes: where its parts sit
// in the car's own space, the areas the sponge, the hose and the brush work
// on in the garage scene's space, and each rub's share.
#pragma once

#include "engine/math/geometry.h"

namespace garage_car {

constexpr tf::Vec2 kParked{-418, 112};
// Both tyres, their flat twins and their mud, left then right.
constexpr tf::Vec2 kTyres[2] = {{249.71f, 46.93f}, {1248, 46}};
constexpr tf::Vec2 kTyreDirt[2] = {{249, 46}, {1248, 46}};
constexpr tf::Vec2 kShadow{783.9f, 23.04f};
constexpr tf::Vec2 kHeadlight{1440, 175};
constexpr tf::Vec2 kWindows{1060.38f, 366.94f};
constexpr tf::Vec2 kBonnet{1364, 332};
constexpr tf::Vec2 kTank{151.57f, 252.59f};
constexpr tf::Vec2 kDirt[7] = {{901.66f, 191.15f}, {629.44f, 334.51f}, {474.99f, 224.43f}, {211.31f, 301.23f},
                               {1240.94f, 252.59f}, {1400.67f, 260.27f}, {771.1f, 445.44f}};
// The broken windscreen's pieces, in the scene's space.
constexpr tf::Vec2 kGlass[4] = {{776.22f, 327.68f}, {818.03f, 301.23f}, {702.83f, 332.8f}, {703.68f, 363.52f}};

// The drive in, the lift, and the car's size on the lift.
constexpr float kDriveIn = 1000;
constexpr float kLift = 65;

// The sponge soaps the car's body; the hose rinses a little higher.
constexpr tf::Rect kSoapArea{140, 125, 860, 240};
constexpr tf::Rect kRinseArea{140, 190, 860, 240};
// Each rub adds or takes this much foam (85 rubs fill it) and this share of the bar.
constexpr int kFoamStep = 3;
constexpr float kWashPercent = 1.1764705882f;
constexpr tf::Vec2 kWashReward{560, 350};
// Each scrub takes this much mud off a tyre (51 a tyre) and fills this share of the bar.
constexpr int kMudStep = 5;
constexpr float kBrushPercent = 0.9803921569f;
// Where each clean tyre's reward bursts, left then right.
constexpr tf::Vec2 kTyreReward[2] = {{256, 208}, {857, 204}};

// The broken pieces are tried from the last to the first, the topmost first.
constexpr int kGlassOrder[4] = {3, 2, 1, 0};
constexpr tf::Vec2 kGlassReward{735.26f, 398.66f};
// The new windscreen fits when it reaches the frame; it is held this far above the finger.
constexpr tf::Rect kWindscreen{665, 405, 110, 65};
constexpr float kGlassLift = 30;
constexpr tf::Vec2 kWindscreenReward{739.52f, 375.95f};
constexpr tf::Vec2 kWindscreenHint{785, 448};

// Anywhere over the bonnet, even right of the car, opens it.
constexpr tf::Rect kBonnetArea{880, 265, 1010, 280};
constexpr tf::Vec2 kBonnetHint{940, 400};

// The tank's filler, the nozzle's place in it while it fills, and the hint's end.
constexpr tf::Rect kFiller{183, 311, 35, 35};
constexpr tf::Vec2 kNozzleIn{282, 367};
constexpr tf::Vec2 kPetrolHint{230, 361};
constexpr float kFillSeconds = 5.2f;

// Where the pump stands by each tyre while it pumps, and the pump hint's end at each tyre.
constexpr tf::Vec2 kPumpAt[2] = {{184, 116}, {786, 116}};
constexpr tf::Vec2 kPumpHint[2] = {{280, 170}, {885, 170}};

// The category icons in the side panel's space: body, tyres, headlights, sticker.
constexpr tf::Vec2 kMainIcons[4] = {{90, 690}, {90, 500}, {90, 310}, {90, 120}};

} // namespace garage_car
