// Sound in the browser: the engine's audio backend on Web Audio
// (web_audio.js), MP3 decoded by the browser from the preloaded files.
//
// Guarantees: every call returns at once; a sound plays as soon as it is
// decoded, unless it was stopped before; a sound that cannot be decoded is
// silent; nothing sounds until the page's first tap or key lets the browser
// start audio, and then the looping music starts where the game left it.
#pragma once

#include "engine/audio/audio_engine.h"

namespace tf::web {

class WebAudio final : public AudioBackend {
public:
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
};

} // namespace tf::web
