/*
 * Turns short requests for sounds, particle bursts, picture sequences and scale wobbles into
 * engine actions. Most effects are one Sequence that starts with a delay and runs on the affected
 * node itself, so the call returns before anything is seen. The two picture functions share
 * playPictures() and differ only in direction.
 */
#include "game/app/Effects.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/files/file_utils.h"
#include "engine/media/frame_animation.h"
#include "engine/media/particle_system.h"
#include "engine/media/sprite.h"

using namespace tf;

namespace {

const char* const kAppreciationVoices[5] = {
    "Appriciation_Well_Done.mp3", "Appriciation_Superb.mp3", "Appriciation_perfect.mp3",
    "Appriciation_good_job.mp3", "Appriciation_fantastic.mp3",
};

struct Burst {
    const char* file;
    const char* sound;
    // Added to the particle system's own duration before the node is removed, so the last
    // particles can fade. A large burst lasting 2 seconds is removed 5 seconds after it starts.
    float extraSeconds;
};
const Burst kLargeBurst{"PhaseCompleteParticle.plist", "Phase_complete.mp3", 3.0f};
const Burst kSmallBurst{"Tool_Complete.plist", "tool_particle.mp3", 4.0f};

void playPictures(Sprite* sprite, float delay, int from, int to, int stepBy, const std::string& prefix,
                  unsigned repeats, float frameSeconds)
{
    if (!sprite) return;
    Animation* animation = Animation::create();
    // The sign of stepBy picks the end test, so both ends are included either way: 1 to 3 by 1
    // gives 1, 2, 3, and 3 to 1 by -1 gives 3, 2, 1.
    for (int n = from; stepBy > 0 ? n <= to : n >= to; n += stepBy) {
        std::string name = formatString("%s%d.png", prefix.c_str(), n);
        // A missing number is skipped without a message.
        if (FileUtils::instance().fileExists(name)) animation->addSpriteFrameWithFile(name);
    }
    animation->setDelayPerUnit(frameSeconds);
    sprite->runAction(Sequence::create({DelayTime::create(delay), Repeat::create(Animate::create(animation), repeats)}));
}

} // namespace

void Play(const char* file) { tf::SimpleAudioEngine::getInstance()->playEffect(file); }

void Appriciation()
{
    SimpleAudioEngine::getInstance()->playEffect(kAppreciationVoices[random32() % 5]);
}

void Particle(Node* parent, Vec2 position, float delay, bool large, int zOrder)
{
    if (!parent) return;
    const Burst& burst = large ? kLargeBurst : kSmallBurst;
    ParticleSystem* system = ParticleSystem::create(burst.file);
    if (large) system->setScale(1.0f);
    // Stopped before it joins the parent, so nothing is emitted during the delay; resetSystem()
    // starts it later.
    system->stopSystem();
    parent->addChild(system, zOrder);
    const char* sound = burst.sound;
    // The zero-length MoveTo places the system once the delay is over, just before it starts. The
    // callback may hold a plain pointer because the action runs on that same system. RemoveSelf
    // ends the burst, so the caller has nothing to clean up.
    system->runAction(Sequence::create(
        {DelayTime::create(delay), MoveTo::create(0, position), CallFunc::create([system, sound] {
             system->resetSystem();
             SimpleAudioEngine::getInstance()->playEffect(sound);
         }),
         DelayTime::create(system->getDuration() + burst.extraSeconds), RemoveSelf::create()}));
}

// Unlike Particle(), this never removes the system: it is returned, and the caller decides when it
// goes. With a null parent it comes back unattached. The last argument is ignored.
ParticleSystem* Particle_Use(Node* parent, const std::string& file, float delay, Vec2 position, int zOrder, int)
{
    ParticleSystem* system = ParticleSystem::create(file);
    system->setPositionType(ParticleSystem::PositionType::Grouped);
    system->stopSystem();
    system->setPosition(position);
    if (parent) parent->addChild(system, zOrder);
    system->runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([system] { system->resetSystem(); })}));
    return system;
}

void Frame_Animation_WO_SOUND(Sprite* sprite, float delay, int first, int last, const std::string& prefix,
                              unsigned repeats, float frameSeconds)
{
    playPictures(sprite, delay, first, last, 1, prefix, repeats, frameSeconds);
}

void Reverse_Frame_Animation(Sprite* sprite, float delay, int first, int last, const std::string& prefix,
                             unsigned repeats, float frameSeconds)
{
    playPictures(sprite, delay, last, first, -1, prefix, repeats, frameSeconds);
}

void Scale_In_out(Node* node, float delay, unsigned repeats)
{
    if (!node) return;
    // The scale is read now, not when the delay ends. A call made while another scale action is
    // running takes the scale of that moment as the one to return to. From scale 1 each pulse goes
    // to 0.92 and back in 0.6 seconds.
    float sx = node->getScaleX(), sy = node->getScaleY();
    node->runAction(Sequence::create(
        {DelayTime::create(delay),
         Repeat::create(Sequence::create({ScaleTo::create(0.3f, sx - 0.08f, sy - 0.08f), ScaleTo::create(0.3f, sx, sy)}),
                        repeats)}));
}

void Jelly_effect(Node* node, float delay, unsigned repeats)
{
    // Each repeat is six steps of half a second, 3 seconds in all. The factors multiply the scale
    // at the call, so the wobble is in proportion to the node's size and keeps a mirrored node
    // mirrored.
    if (!node) return;
    double sx = node->getScaleX(), sy = node->getScaleY();
    auto to = [](double x, double y) { return ScaleTo::create(0.5f, static_cast<float>(x), static_cast<float>(y)); };
    node->runAction(Sequence::create(
        {DelayTime::create(delay),
         Repeat::create(Sequence::create({to(sx * 0.8, sy), to(sx, sy * 0.8), to(sx, sy), to(sx * 1.1, sy * 0.9),
                                          to(sx * 0.9, sy), to(sx, sy)}),
                        repeats)}));
}
