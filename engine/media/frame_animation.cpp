/*
 * Animates a sprite by swapping its texture as the action's time runs from 0 to 1. Animation holds
 * the picture names and timing, and Animate turns the time into a frame number. startWithTarget
 * must come before update, since it saves the texture to restore and forgets the last frame shown.
 */
#include "engine/media/frame_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/media/sprite.h"
#include "engine/media/texture.h"

namespace tf {

Animation* Animation::create() { return makeAutoreleased<Animation>(); }

void Animation::addSpriteFrameWithFile(const std::string& pictureName)
{
    if (TextureCache::instance().getTexture(pictureName)) frames_.push_back(pictureName);
}

Animate* Animate::create(Animation* animation)
{
    auto* a = makeAutoreleased<Animate>();
    a->animation_ = animation;
    std::size_t frames = animation ? animation->frames().size() : 0;
    double loops = animation ? animation->getLoops() : 0;
    // Eight frames of 0.1 seconds in 2 loops last 1.6 seconds.
    a->initWithDuration(animation ? static_cast<double>(frames) * animation->getDelayPerUnit() * loops : 0);
    return a;
}

Animate::~Animate() = default;

Animate* Animate::clone() const { return create(animation_.get()); }

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    shown_ = -1;
    original_ = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) original_ = sprite->getTexture();
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || !animation_ || animation_->frames().empty()) return;
    const auto& frames = animation_->frames();
    const auto count = static_cast<long>(frames.size());
    // With 4 frames and 2 loops, t = 0.6 gives floor(4.8) = 4, which is frame 0 of the second
    // loop. The small addend below keeps rounding from holding back a frame that is just due.
    const long total = count * std::max(1u, animation_->getLoops());
    // Frame k of the whole run shows from k / total of the time; the end shows the last frame.
    long k = std::min(total - 1, static_cast<long>(std::floor(static_cast<double>(t) * total + 1e-6)));
    int frame = static_cast<int>(std::max(0L, k) % count);
    if (t >= 1.0f && animation_->getRestoreOriginalFrame()) {
        sprite->setTexture(original_.get());
        shown_ = -1;
        return;
    }
    // Skips setting the texture again while the same frame is due.
    if (frame == shown_) return;
    shown_ = frame;
    sprite->setTexture(frames[static_cast<std::size_t>(frame)]);
}

} // namespace tf
