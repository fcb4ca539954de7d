// An audio backend that records every call, for tests and headless runs.
//
// Guarantees: each call is kept with the frame it happened in and the
// volumes in force at that moment, so a test can ask what was heard and how
// loudly (an effect played with sound switched off is recorded at 0.001).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"

namespace tf {

struct AudioEvent {
    enum class Kind { PlayMusic, StopMusic, MusicVolume, PlayEffect, StopEffect, StopAllEffects, EffectsVolume };
    Kind kind;
    uint64_t frame;
    std::string file;  // asset name (the folder is stripped)
    unsigned id = 0;
    bool loop = false;
    float pitch = 1, pan = 0, gain = 1;
    float effectsVolume = 1;
    float musicVolume = 1;
};

class RecordingAudio : public AudioBackend {
public:
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    const std::vector<AudioEvent>& events() const { return events_; }
    void clear() { events_.clear(); }
    // Effects played with this asset name.
    std::vector<AudioEvent> effectsNamed(const std::string& file) const;
    std::size_t countEffects(const std::string& file) const { return effectsNamed(file).size(); }
    // Looping effects started and not stopped since.
    std::vector<AudioEvent> loopingNow() const;

private:
    void record(AudioEvent event);
    std::vector<AudioEvent> events_;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
};

} // namespace tf
