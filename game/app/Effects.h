// The effects toolkit: rewards and small animations every scene uses.
//
// Each call builds engine actions, runs them on the node it is given and
// returns; nothing here keeps state. Sounds play as effects, unlooped, at
// pitch 1, pan 0, gain 1. Repeat counts are unsigned: -1 means endlessly.
#pragma once

#include <string>

#include "engine/math/geometry.h"

namespace tf {
class Node;
class Sprite;
class ParticleSystem;
} // namespace tf

// One of the five appreciation voices, chosen at random.
// Plays a sound effect once at the usual pitch, pan and gain.
void Play(const char* file);

void Appriciation();

// A one-shot particle burst with its sound: large = the phase-complete burst, else the tool-complete one.
void Particle(tf::Node* parent, tf::Vec2 position, float delay, bool large, int zOrder);

// A particle system from the named file, started after a delay (grouped: it moves with its emitter).
// Sound code 3 plays no sound (the only code the scenes use).
tf::ParticleSystem* Particle_Use(tf::Node* parent, const std::string& file, float delay, tf::Vec2 position, int zOrder,
                                 int soundCode);

// The pictures prefix + n + ".png", n from first to last (missing numbers skipped), on the sprite.
void Frame_Animation_WO_SOUND(tf::Sprite* sprite, float delay, int first, int last, const std::string& prefix,
                              unsigned repeats, float frameSeconds);
// The same pictures from last down to first.
void Reverse_Frame_Animation(tf::Sprite* sprite, float delay, int first, int last, const std::string& prefix,
                             unsigned repeats, float frameSeconds);

// A gentle press-and-release pulse that returns to the node's scale at the call.
void Scale_In_out(tf::Node* node, float delay, unsigned repeats);
// A six-phase squash-and-stretch wobble that returns to the node's scale at the call.
void Jelly_effect(tf::Node* node, float delay, unsigned repeats);
