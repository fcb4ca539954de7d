// Skeletal characters from a JSON skeleton and a text atlas (the formats the
// common 2D skeletal-animation tools export; the subset the game needs,
// unknown fields ignored).
//
// Guarantees: bones (rotate, translate, scale), slots with colours drawn in
// order, skins with region attachments, animations with bone and slot
// (colour, attachment) timelines, linear keys. Track 0 plays one animation,
// looped or once (once holds its last pose); queued animations follow, each
// when the one before has run its duration (a looped one: its running loop)
// plus the queued delay; time scale speeds the track. A slot's colour times
// the node's colour and opacity tints its attachment; alpha 0 hides it. The
// node's opacity fades the whole character; its children sit in its space;
// a negative x scale mirrors it; its bounding box is the hull of its visible
// attachments in the current pose. An unknown animation or slot name is
// logged once and ignored (not for a character whose files are missing or
// broken: that was logged when it was made); a malformed skeleton or atlas is a clear logged error
// and an empty character, never a crash.
#pragma once

#include <memory>
#include <string>

#include "engine/nodes/node.h"

namespace tf {

struct SkeletonData;
struct SkeletonPose;

struct SkeletonSlot {
    std::string name;
    Color4F color;
};

class SkeletonAnimation : public Node {
public:
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale = 1.0f);

    // Plays an animation on a track (the game uses track 0).
    void setAnimation(int track, const std::string& name, bool loop);
    // Queues an animation after the current one (and after any already queued).
    void addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTracks();
    void clearTrack(int track = 0);
    void setToSetupPose();
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }
    // Seconds of the named animation (0 and a log line when there is none).
    float getAnimationDuration(const std::string& name) const;
    bool hasAnimation(const std::string& name) const;
    // The animation now playing on track 0 ("" when none).
    std::string getCurrentAnimation() const;
    // The slot of that name, or null (logged).
    SkeletonSlot* findSlot(const std::string& name);
    bool isLoaded() const;

    // The hull, in the parent's space, of the visible attachments (slot alpha above 0) in the current pose.
    Rect getBoundingBox() const override;
    void onEnter() override;
    void update(float dt) override;
    void draw(DrawList& list, const Mat4& transform) override;
    const char* className() const override { return "SkeletonAnimation"; }

    SkeletonAnimation();
    ~SkeletonAnimation() override;

private:
    void applyCurrent();
    void logUnknown(const char* what, const std::string& name) const;

    std::string file_;
    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<SkeletonPose> pose_;
    float timeScale_ = 1;
};

} // namespace tf
