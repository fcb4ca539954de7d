// Frame-by-frame animations from a list of pictures.
//
// Guarantees: an Animate plays the frames in order, each for the time per
// frame, the given number of loops; it lasts frames x time x loops; the
// sprite keeps showing the last frame when it ends (or its own picture
// again, when the animation restores the original frame). A picture that is
// missing when added is skipped (and counted as a missing asset).
#pragma once

#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/ref.h"

namespace tf {

class Texture;

class Animation : public Ref {
public:
    static Animation* create();
    // Adds the picture as the next frame; a missing picture is skipped.
    void addSpriteFrameWithFile(const std::string& pictureName);
    void setDelayPerUnit(float seconds) { delay_ = seconds; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }
    const std::vector<std::string>& frames() const { return frames_; }

private:
    std::vector<std::string> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restore_ = false;
};

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_.get(); }

    ~Animate() override;

private:
    RefPtr<Animation> animation_;
    // The picture the sprite had when the animation started, for restoring it.
    RefPtr<Texture> original_;
    int shown_ = -1;
};

} // namespace tf
