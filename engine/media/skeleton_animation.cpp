/*
 * Plays keyed animations on a skeleton and draws its slots as textured quads. The skeleton data is
 * shared and read-only, while the pose belongs to this node and holds the bones, slots, the
 * running track entry and its queue. update() advances the entry's time, moves on to queued
 * entries and has applyCurrent() write the pose, which draw() and getBoundingBox() then read.
 * Without data the node stays usable but empty, so the methods that need the data test for it
 * first.
 */
#include "engine/media/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/media/skeleton_data.h"
#include "engine/media/skeleton_pose.h"
#include "engine/media/texture.h"
#include "engine/render/draw_list.h"

namespace tf {

namespace {

// Absorbs rounding in summed frame times, so that a switch due now does not slip to the next
// frame.
constexpr double kFrameEpsilon = 1e-6;

// When an entry queued behind `current` starts, in current's time: a looped one at the end of
// its running loop, one played once when it is over (or now, if it already is); then the delay.
double startAfter(const TrackEntry& current, double delay)
{
    double d = current.animation->duration;
    double end = 0;
    // Looped, with duration 2 and time 3: floor(1.5) + 1 = 2 loops, so the end is 4. The lower
    // limit of one loop covers an entry still waiting at a negative time. Played once, at time 3
    // the end is 3, which is now.
    if (d > 0) end = current.loop ? d * std::max(1.0, std::floor(current.time / d + kFrameEpsilon) + 1) : std::max(d, current.time);
    return end + delay;
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

} // namespace

// The pose exists from construction, so pose_ can be used even when no data was loaded; its
// vectors are empty then.
SkeletonAnimation::SkeletonAnimation() : pose_(std::make_unique<SkeletonPose>()) {}
SkeletonAnimation::~SkeletonAnimation() = default;

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                         float scale)
{
    auto* skeleton = makeAutoreleased<SkeletonAnimation>();
    skeleton->init();
    skeleton->file_ = jsonFile;
    skeleton->data_ = loadSkeletonData(jsonFile, atlasFile, scale);
    if (skeleton->data_) skeleton->pose_->setToSetup(*skeleton->data_);
    skeleton->scheduleUpdate();
    return skeleton;
}

bool SkeletonAnimation::isLoaded() const { return data_ != nullptr; }

void SkeletonAnimation::logUnknown(const char* what, const std::string& name) const
{
    // A character whose files are missing or broken was reported when it was made; the names asked of it are no news.
    if (!data_) return;
    logOnce(LogLevel::Warning, formatString("skeleton \"%s\" has no %s \"%s\"", file_.c_str(), what, name.c_str()));
}

void SkeletonAnimation::onEnter()
{
    Node::onEnter();
    // A removal with cleanup drops the per-frame step; coming back brings it back.
    scheduleUpdate();
}

// Replaces the running animation and drops the queue; an unknown name returns before that, leaving
// both as they were. The pose is not reset first, so bones and slots the new animation has no keys
// for keep their last values; call setToSetupPose() before this to start from the setup pose.
void SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop)
{
    if (track != 0) {
        logUnknown("track", std::to_string(track));
        return;
    }
    const AnimationData* animation = data_ ? data_->findAnimation(name) : nullptr;
    if (!animation) {
        logUnknown("animation", name);
        return;
    }
    pose_->queued.clear();
    pose_->current = TrackEntry{animation, loop, 0, 0};
    // Applied at once, so a draw before the next update() already shows the new animation.
    applyCurrent();
}

void SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay)
{
    if (track != 0) {
        logUnknown("track", std::to_string(track));
        return;
    }
    const AnimationData* animation = data_ ? data_->findAnimation(name) : nullptr;
    if (!animation) {
        logUnknown("animation", name);
        return;
    }
    if (!pose_->current) {
        // With nothing playing, the delay becomes a negative start time: a delay of 0.5 starts at
        // -0.5. applyCurrent() treats negative time as 0, so the first pose is held until the
        // delay has passed.
        pose_->current = TrackEntry{animation, loop, -static_cast<double>(delay), 0};
        applyCurrent();
        return;
    }
    pose_->queued.push_back(TrackEntry{animation, loop, 0, delay});
    // nextStart belongs to the head of the queue. Entries further back get theirs in update(),
    // once the one before them is running and its start is known.
    if (pose_->queued.size() == 1) pose_->nextStart = startAfter(*pose_->current, delay);
}

// Stops playback but leaves the pose as it last was. nextStart may keep an old value, which is
// harmless because it is read only while something is queued.
void SkeletonAnimation::clearTracks()
{
    pose_->current.reset();
    pose_->queued.clear();
}

void SkeletonAnimation::clearTrack(int track)
{
    if (track == 0) clearTracks();
}

// Resets the pose, not the track: a running animation writes its keyed values again on the next
// update().
void SkeletonAnimation::setToSetupPose()
{
    if (data_) pose_->setToSetup(*data_);
}

float SkeletonAnimation::getAnimationDuration(const std::string& name) const
{
    const AnimationData* animation = data_ ? data_->findAnimation(name) : nullptr;
    if (!animation) {
        logUnknown("animation", name);
        return 0;
    }
    return animation->duration;
}

bool SkeletonAnimation::hasAnimation(const std::string& name) const
{
    return data_ && data_->findAnimation(name) != nullptr;
}

std::string SkeletonAnimation::getCurrentAnimation() const
{
    return pose_->current ? pose_->current->animation->name : std::string();
}

// The pointer leads into this character's own pose, so a colour set through it affects no other
// character. It lasts until a colour timeline for that slot or setToSetupPose() overwrites it.
SkeletonSlot* SkeletonAnimation::findSlot(const std::string& name)
{
    int index = data_ ? data_->findSlot(name) : -1;
    if (index < 0) {
        logUnknown("slot", name);
        return nullptr;
    }
    return &pose_->slots[static_cast<std::size_t>(index)];
}

// Needs both data_ and a current entry, which the callers check first.
void SkeletonAnimation::applyCurrent()
{
    const TrackEntry& entry = *pose_->current;
    double d = entry.animation->duration;
    double t = std::max(0.0, entry.time);
    // With duration 2, time 5 gives 1 when looped and 2 when played once. A loop exactly at its
    // end wraps to 0.
    t = entry.loop && d > 0 ? std::fmod(t, d) : std::min(t, d);
    pose_->apply(*data_, *entry.animation, static_cast<float>(t));
    // apply() changes local bone values only; without this step drawing would use the previous
    // world transforms.
    pose_->updateWorld(*data_);
}

void SkeletonAnimation::update(float dt)
{
    if (!data_ || !pose_->current) return;
    SkeletonPose& pose = *pose_;
    pose.current->time += static_cast<double>(dt) * timeScale_;
    // A loop, not a single test, since one long step may pass several short entries.
    while (!pose.queued.empty() && pose.current->time >= pose.nextStart - kFrameEpsilon) {
        // Time past the switch carries over: at 2.1 with a start at 2.0 the new entry begins at
        // 0.1. The tolerance can switch slightly early, hence the lower limit of 0.
        double leftover = std::max(0.0, pose.current->time - pose.nextStart);
        pose.current = pose.queued.front();
        pose.current->time = leftover;
        pose.queued.pop_front();
        // Must come after the leftover is set, because the start is worked out from the new
        // entry's time.
        if (!pose.queued.empty()) pose.nextStart = startAfter(*pose.current, pose.queued.front().delay);
    }
    applyCurrent();
}

void SkeletonAnimation::draw(DrawList& list, const Mat4& transform)
{
    if (!data_) return;
    float tintR = color_.r / 255.0f, tintG = color_.g / 255.0f, tintB = color_.b / 255.0f;
    float alpha = opacity_ / 255.0f;
    // Two triangles over corners ordered bottom-left, bottom-right, top-left, top-right, sharing
    // the edge from 1 to 2.
    static const std::vector<uint16_t> kQuad = {0, 1, 2, 1, 3, 2};
    std::vector<DrawVertex> vertices(4);
    for (std::size_t i = 0; i < pose_->slots.size(); ++i) {
        const Color4F& c = pose_->slots[i].color;
        const RegionAttachment* a = data_->findAttachment(static_cast<int>(i), pose_->attachments[i]);
        if (!a || !a->texture || c.a <= 0) continue;
        const AffineTransform& bone = pose_->bones[static_cast<std::size_t>(data_->slots[i].bone)].world;
        Color4B colour(toByte(c.r * tintR), toByte(c.g * tintG), toByte(c.b * tintB), toByte(c.a * alpha));
        for (int k = 0; k < 4; ++k) {
            Vec2 p = bone.apply(a->corners[k]);
            Vec4 q = transform.transformPoint(p.x, p.y);
            // Even corners are on the left and take u0, the first two are at the bottom and take
            // v1; corner 1, bottom-right, gets uv[2] and uv[3].
            vertices[static_cast<std::size_t>(k)] = DrawVertex{q.x, q.y, q.z, q.w, a->uv[k % 2 == 0 ? 0 : 2],
                                                               a->uv[k < 2 ? 3 : 1], colour.r, colour.g, colour.b,
                                                               colour.a};
        }
        list.addTriangles(a->texture.get(), vertices, kQuad);
    }
}

Rect SkeletonAnimation::getBoundingBox() const
{
    AffineTransform toParent = getNodeToParentTransform();
    bool any = false;
    Vec2 lo, hi;
    if (data_)
        for (std::size_t i = 0; i < pose_->slots.size(); ++i) {
            const RegionAttachment* a = data_->findAttachment(static_cast<int>(i), pose_->attachments[i]);
            if (!a || pose_->slots[i].color.a <= 0) continue;
            AffineTransform place = toParent * pose_->bones[static_cast<std::size_t>(data_->slots[i].bone)].world;
            for (const Vec2& corner : a->corners) {
                Vec2 p = place.apply(corner);
                // The first corner seeds both ends; starting from (0, 0) would stretch the box to
                // the parent's origin.
                lo = any ? Vec2(std::min(lo.x, p.x), std::min(lo.y, p.y)) : p;
                hi = any ? Vec2(std::max(hi.x, p.x), std::max(hi.y, p.y)) : p;
                any = true;
            }
        }
    if (!any) {
        // With nothing visible the box is empty and sits at the node's own origin, in the parent's
        // space.
        Vec2 at = toParent.apply(Vec2());
        return Rect(at.x, at.y, 0, 0);
    }
    return Rect::fromCorners(lo, hi);
}

} // namespace tf
