// The changing state of one skeletal character: its bones' current values
// and world transforms, its slots' colours and attachments, and track 0.
//
// Guarantees: setToSetup() returns bones and slots to the skeleton's setup
// values; apply() poses the keyed values of an animation at a time (clamped
// to the animation's span) and leaves unkeyed ones as they are; rotations
// take the short way between keys; attachments switch at their keys;
// updateWorld() recomputes the bones' transforms into the character's space.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/media/skeleton_animation.h"
#include "engine/media/skeleton_data.h"

namespace tf {

struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    AffineTransform world;
};

struct TrackEntry {
    const AnimationData* animation = nullptr;
    bool loop = false;
    double time = 0;
    double delay = 0;
};

struct SkeletonPose {
    std::vector<BonePose> bones;
    std::vector<SkeletonSlot> slots;
    std::vector<std::string> attachments;  // per slot; empty: none

    std::optional<TrackEntry> current;
    std::deque<TrackEntry> queued;
    // When the first queued entry starts, in the current entry's time.
    double nextStart = 0;

    void setToSetup(const SkeletonData& data);
    void apply(const SkeletonData& data, const AnimationData& animation, float time);
    void updateWorld(const SkeletonData& data);
};

} // namespace tf
