/*
 * Holds the changing state of one character and computes it from the shared data. setToSetup()
 * must run first, as it sizes the vectors that apply() and updateWorld() index. apply() then
 * writes the local values an animation has keys for, and updateWorld() combines them down the bone
 * tree; after apply() the world transforms are out of date until that is done.
 */
#include "engine/media/skeleton_pose.h"

#include <cmath>

namespace tf {

namespace {

// The keyed value at a time (held after the last key); before the first key `out` is left as it is.
template <typename V, typename Lerp>
void sample(const std::vector<Key<V>>& keys, float time, V& out, Lerp lerp)
{
    if (keys.empty() || time < keys.front().time) return;
    // Finds the first key later than `time`; the test above ensures that key 0 is not later.
    // Between keys at 1 and 3, time 1.5 blends by 0.25.
    std::size_t next = 1;
    while (next < keys.size() && keys[next].time <= time) ++next;
    if (next >= keys.size()) {
        out = keys.back().value;
        return;
    }
    const Key<V>& a = keys[next - 1];
    const Key<V>& b = keys[next];
    float span = b.time - a.time;
    out = lerp(a.value, b.value, span > 0 ? (time - a.time) / span : 1.0f);
}

// Turns the short way: from 350 to 10 the difference of -340 becomes 20, so halfway is 360, not
// 180.
float lerpAngle(float a, float b, float t)
{
    float diff = std::remainder(b - a, 360.0f);
    return a + diff * t;
}

Vec2 lerpVec(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

Color4F lerpColor(const Color4F& a, const Color4F& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Names cannot be blended, so the earlier key's name holds until the next key's time.
std::string stepName(const std::string& a, const std::string&, float) { return a; }

} // namespace

void SkeletonPose::setToSetup(const SkeletonData& data)
{
    bones.resize(data.bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const BoneData& b = data.bones[i];
        bones[i] = BonePose{b.x, b.y, b.rotation, b.scaleX, b.scaleY, {}};
    }
    slots.resize(data.slots.size());
    attachments.resize(data.slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i] = SkeletonSlot{data.slots[i].name, data.slots[i].color};
        attachments[i] = data.slots[i].attachment;
    }
    updateWorld(data);
}

// Values come from the setup pose plus the keys, not from the current pose, so repeated calls do
// not add up. Timelines without keys leave the current value alone.
void SkeletonPose::apply(const SkeletonData& data, const AnimationData& animation, float time)
{
    for (const BoneTimeline& t : animation.bones) {
        BonePose& bone = bones[static_cast<std::size_t>(t.bone)];
        const BoneData& setup = data.bones[static_cast<std::size_t>(t.bone)];
        // Neutral values, so before the first key the bone stands at its setup pose. Rotation and
        // movement add (setup 30 and key 15 give 45), while scale multiplies.
        float angle = 0;
        Vec2 move(0, 0), scale(1, 1);
        if (!t.rotate.empty()) {
            sample(t.rotate, time, angle, lerpAngle);
            bone.rotation = setup.rotation + angle;
        }
        if (!t.translate.empty()) {
            sample(t.translate, time, move, lerpVec);
            bone.x = setup.x + move.x;
            bone.y = setup.y + move.y;
        }
        if (!t.scale.empty()) {
            sample(t.scale, time, scale, lerpVec);
            bone.scaleX = setup.scaleX * scale.x;
            bone.scaleY = setup.scaleY * scale.y;
        }
    }
    for (const SlotTimeline& t : animation.slots) {
        auto slot = static_cast<std::size_t>(t.slot);
        if (!t.color.empty()) {
            // Keys replace the setup colour instead of tinting it; the setup colour shows before
            // the first key.
            Color4F colour = data.slots[slot].color;
            sample(t.color, time, colour, lerpColor);
            slots[slot].color = colour;
        }
        if (!t.attachment.empty()) {
            std::string name = data.slots[slot].attachment;
            sample(t.attachment, time, name, stepName);
            attachments[slot] = name;
        }
    }
}

void SkeletonPose::updateWorld(const SkeletonData& data)
{
    // One pass is enough because parents come before their children, so a parent's world transform
    // is already new when a child reads it.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        BonePose& b = bones[i];
        // Skeleton rotations turn counter-clockwise; the engine's transforms turn clockwise.
        AffineTransform local = AffineTransform::translation(b.x, b.y) * AffineTransform::rotationDegrees(-b.rotation) *
                                AffineTransform::scaling(b.scaleX, b.scaleY);
        int parent = data.bones[i].parent;
        b.world = parent < 0 ? local : bones[static_cast<std::size_t>(parent)].world * local;
    }
}

} // namespace tf
