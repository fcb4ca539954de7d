// Particle and skeleton fixtures for tests that draw a whole scene.
//
// copyFxFixtures() puts the fixture files (fx_*.plist, fx_hero.json/.atlas,
// fx_page.png, fx_dot.png) into an asset folder. addFxToScene() then adds to
// a parent: a holder node named "fx_holder" at (850, 450) with opacity 0,
// carrying running particles "fx_particles" (already half a second into
// their emission, so they show at once; opacity does not cascade, so they
// do show), and the skeleton "fx_skeleton" at (1000, 120), scale 3, a
// quarter of a second into its looped "Wave" animation.
#pragma once

#include <string>

namespace tf {
class Node;
}

void copyFxFixtures(const std::string& assetFolder);
void addFxToScene(tf::Node* parent);
