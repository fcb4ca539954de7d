/*
 * An audio backend that plays nothing and keeps a list of the calls it gets. Each call becomes an
 * event that record stamps with the frame and both volumes before appending it, so the list stays
 * in call order. The queries work from that list alone: effectsNamed filters it and loopingNow
 * replays it.
 */
#include "engine/audio/recording_audio.h"

#include <algorithm>

#include "engine/director/director.h"

namespace tf {

namespace {
std::string baseName(const std::string& path)
{
    // Drops the folders: "a/b/c.ogg" gives "c.ogg", and a name without a slash is returned whole.
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
uint64_t frameNow()
{
    Director* d = Director::peekInstance();
    // Sounds may be played before there is a director; they count as frame 0.
    return d ? d->getFrameCount() : 0;
}
} // namespace

void RecordingAudio::record(AudioEvent event)
{
    event.frame = frameNow();
    event.effectsVolume = effectsVolume_;
    event.musicVolume = musicVolume_;
    events_.push_back(std::move(event));
}

void RecordingAudio::playMusic(const std::string& path, bool loop)
{
    AudioEvent e{AudioEvent::Kind::PlayMusic, 0, baseName(path)};
    e.loop = loop;
    record(e);
}
void RecordingAudio::stopMusic() { record({AudioEvent::Kind::StopMusic, 0, {}}); }
void RecordingAudio::setMusicVolume(float volume)
{
    // Set before recording, so the event carries the new volume.
    musicVolume_ = volume;
    record({AudioEvent::Kind::MusicVolume, 0, {}});
}
void RecordingAudio::playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain)
{
    AudioEvent e{AudioEvent::Kind::PlayEffect, 0, baseName(path)};
    e.id = id;
    e.loop = loop;
    e.pitch = pitch;
    e.pan = pan;
    e.gain = gain;
    record(e);
}
void RecordingAudio::stopEffect(unsigned id)
{
    AudioEvent e{AudioEvent::Kind::StopEffect, 0, {}};
    e.id = id;
    record(e);
}
void RecordingAudio::stopAllEffects() { record({AudioEvent::Kind::StopAllEffects, 0, {}}); }
void RecordingAudio::setEffectsVolume(float volume)
{
    effectsVolume_ = volume;
    record({AudioEvent::Kind::EffectsVolume, 0, {}});
}

// Compares with the stored base name, so a name given with its folder finds nothing.
std::vector<AudioEvent> RecordingAudio::effectsNamed(const std::string& file) const
{
    std::vector<AudioEvent> out;
    for (const auto& e : events_)
        if (e.kind == AudioEvent::Kind::PlayEffect && e.file == file) out.push_back(e);
    return out;
}

// Replays the events in order. Loops with ids 3 and 4 followed by a stop of 3 leave only 4;
// effects that do not loop are left out, as their end is not recorded.
std::vector<AudioEvent> RecordingAudio::loopingNow() const
{
    std::vector<AudioEvent> playing;
    for (const auto& e : events_) {
        if (e.kind == AudioEvent::Kind::PlayEffect && e.loop) playing.push_back(e);
        if (e.kind == AudioEvent::Kind::StopEffect)
            playing.erase(std::remove_if(playing.begin(), playing.end(), [&](const AudioEvent& p) { return p.id == e.id; }),
                          playing.end());
        if (e.kind == AudioEvent::Kind::StopAllEffects) playing.clear();
    }
    return playing;
}

} // namespace tf
