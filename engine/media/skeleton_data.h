// The shared, read-only data of a skeletal character: bones, slots, the
// default skin's region attachments (placed on their atlas pictures) and the
// animations, read from a JSON skeleton and a text atlas.
//
// Guarantees: bones come parents first; attachment corners are in their
// bone's space with the load scale applied; keys of every timeline are
// sorted by time; an animation lasts until its last key. A missing file is
// reported as a missing asset; a malformed skeleton or atlas is one logged
// error naming the file; both give no data (null). Never throws.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/math/geometry.h"

namespace tf {

class Texture;

struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct RegionAttachment {
    // Bottom-left, bottom-right, top-left, top-right, in the bone's space.
    Vec2 corners[4];
    // u0, v0, u1, v1 on the page (v0 at the top).
    float uv[4] = {0, 0, 1, 1};
    RefPtr<Texture> texture;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // empty: none
    Color4F color;
};

template <typename V>
struct Key {
    float time = 0;
    V value;
};

struct BoneTimeline {
    int bone = 0;
    std::vector<Key<float>> rotate;
    std::vector<Key<Vec2>> translate;
    std::vector<Key<Vec2>> scale;
};

struct SlotTimeline {
    int slot = 0;
    std::vector<Key<Color4F>> color;
    std::vector<Key<std::string>> attachment;  // empty name: none
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
};

struct SkeletonData {
    std::string file;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    // Per slot: the default skin's attachments by name.
    std::vector<std::map<std::string, RegionAttachment>> attachments;
    std::map<std::string, AnimationData> animations;

    const RegionAttachment* findAttachment(int slot, const std::string& name) const;
    const AnimationData* findAnimation(const std::string& name) const;
    int findSlot(const std::string& name) const;
};

// Reads a skeleton and its atlas from their texts (the file names serve the log lines), without
// keeping the result; null when either is malformed (one logged error).
std::shared_ptr<const SkeletonData> readSkeletonData(const std::string& jsonFile, const std::string& jsonText,
                                                     const std::string& atlasFile, const std::string& atlasText,
                                                     float scale);

// Reads (and keeps for later characters) the data of a skeleton and its atlas at a scale.
std::shared_ptr<const SkeletonData> loadSkeletonData(const std::string& jsonFile, const std::string& atlasFile,
                                                     float scale);

} // namespace tf
