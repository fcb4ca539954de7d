// Sound on the desktop: the audio engine's backend on SDL2_mixer.
//
// Guarantees:
// - open() gives a backend on the machine's sound device; without one it
//   says so in one log line (the sound library's own complaints are kept
//   quiet) and falls back to SDL's dummy device (effects
//   still start, end and stop by id, silently); when even that fails it
//   returns null and the game runs silent.
// - Effects: by file path, looped or once, panned (-1 left .. 1 right) and
//   with a gain; every play carries the id the audio engine gave it, and
//   stopping an id that has ended or never was does nothing. The game plays
//   every effect at pitch 1.0; another pitch is played at 1.0 and logged once.
// - The effects volume multiplies each effect's gain, and a change reaches
//   effects that are already playing (a looping alarm goes quiet at once).
// - Music: one looping (or single) track at the music volume.
// - The sound library is loaded by open() (mixer_library.h); without it the
//   game runs silent, as without any device.
// All calls come from the main thread; SDL_mixer's own audio thread is never
// called back into.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"

namespace tf {

struct MixerLibrary;

class MixerAudio : public AudioBackend {
public:
    static std::unique_ptr<MixerAudio> open();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    // The SDL audio driver in use ("dummy" on a machine without sound).
    const std::string& driver() const { return driver_; }

private:
    struct State;
    explicit MixerAudio(const MixerLibrary& mix);
    void applyVolume(int channel);

    std::unique_ptr<State> state_;
    std::string driver_;
};

} // namespace tf
