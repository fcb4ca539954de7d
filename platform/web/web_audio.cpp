/*
 * Passes each audio call on to the page's tfAudio object and keeps no sound state on this side. A
 * path is turned into a JavaScript string during the call, so the C++ text need not outlive it.
 * The caller chooses an effect's id, and stopEffect names the effect by that same id.
 */
#include "platform/web/web_audio.h"

#include <emscripten.h>

// The flag crosses as a number; !!loop makes it a JavaScript boolean again.
EM_JS(void, tf_audio_play_music, (const char* path, int loop), { tfAudio.playMusic(UTF8ToString(path), !!loop); });
EM_JS(void, tf_audio_stop_music, (), { tfAudio.stopMusic(); });
EM_JS(void, tf_audio_music_volume, (float volume), { tfAudio.setMusicVolume(volume); });
EM_JS(void, tf_audio_play_effect, (unsigned id, const char* path, int loop, float pitch, float pan, float gain),
      { tfAudio.playEffect(id, UTF8ToString(path), !!loop, pitch, pan, gain); });
EM_JS(void, tf_audio_stop_effect, (unsigned id), { tfAudio.stopEffect(id); });
EM_JS(void, tf_audio_stop_all, (), { tfAudio.stopAllEffects(); });
EM_JS(void, tf_audio_effects_volume, (float volume), { tfAudio.setEffectsVolume(volume); });

namespace tf::web {

void WebAudio::playMusic(const std::string& path, bool loop) { tf_audio_play_music(path.c_str(), loop ? 1 : 0); }
void WebAudio::stopMusic() { tf_audio_stop_music(); }
void WebAudio::setMusicVolume(float volume) { tf_audio_music_volume(volume); }

void WebAudio::playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain)
{
    tf_audio_play_effect(id, path.c_str(), loop ? 1 : 0, pitch, pan, gain);
}

void WebAudio::stopEffect(unsigned id) { tf_audio_stop_effect(id); }
void WebAudio::stopAllEffects() { tf_audio_stop_all(); }
void WebAudio::setEffectsVolume(float volume) { tf_audio_effects_volume(volume); }

} // namespace tf::web
