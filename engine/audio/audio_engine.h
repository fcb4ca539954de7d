// The simple audio engine: looping background music and sound effects.
//
// Guarantees:
// - Sounds are asset names; a missing sound plays nothing, is counted as a
//   missing asset and logged once by name; playEffect still returns an id.
// - Effect ids are unique for the process and never 0; stopping an id that
//   has ended or never was is harmless.
// - Volumes are 0..1; a change of the effects volume applies to effects that
//   are already playing.
// - Without a backend (a host with no sound) everything is silent and safe.
#pragma once

#include <string>

namespace tf {

// What a host plays sounds with (SDL mixer on the desktop, a recorder in tests).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

class SimpleAudioEngine {
public:
    static SimpleAudioEngine* getInstance();

    void setBackend(AudioBackend* backend) { backend_ = backend; }
    AudioBackend* backend() const { return backend_; }

    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    const std::string& currentMusic() const { return music_; }

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

private:
    AudioBackend* backend_ = nullptr;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextId_ = 1;
    std::string music_;
};

} // namespace tf
