/*
 * Plays music and effects through the function table of a MixerLibrary loaded at run time. open()
 * loads it, quiets the sound library, opens a device and only then builds the object, whose
 * destructor undoes the work. Each effect takes a free channel, and owner and gain, both indexed
 * by channel, let stopEffect() and setEffectsVolume() reach it later. Decoded effects stay cached
 * by path until the end, while the music track is freed at each change.
 */
#include "platform/desktop/mixer_audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/base/log.h"
#include "platform/desktop/mixer_library.h"

// The sound library's own complaints (a machine without a sound card gets a
// dozen lines of them) go nowhere: the game says it once, in its own words.
extern "C" {
static void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
}

namespace tf {

namespace {
// The number of channels allocated in open() and the length of owner and gain must agree, since a
// channel number indexes both.
constexpr int kChannels = 32;

// The sound library is opened here first (and stays loaded), so the driver
// that opens it after finds its error handler already quiet.
void silenceAlsa()
{
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(quietAlsa);
}

// A failed try gives the audio subsystem back, so that open() can call this again and have SDL
// choose its driver afresh.
bool openDevice(const MixerLibrary& mix)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // 1024 frames at 44100 Hz make a buffer of about 23 ms.
    if (mix.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// Half volume gives 64 of 128; values outside 0 to 1 are clamped, so a gain cannot lift a sound
// above full.
int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

Uint8 panLevel(float side) { return static_cast<Uint8>(std::lround(std::clamp(side, 0.0f, 1.0f) * 255.0f)); }
} // namespace

struct MixerAudio::State {
    explicit State(const MixerLibrary& library) : mix(library) {}

    // Only a reference: the library has to outlive this object.
    const MixerLibrary& mix;
    std::map<std::string, Mix_Chunk*> chunks;
    // What each channel last started: the effect's id and gain.
    std::vector<unsigned> owner = std::vector<unsigned>(kChannels, 0);
    std::vector<float> gain = std::vector<float>(kChannels, 1.0f);
    float effectsVolume = 1.0f;
    Mix_Music* music = nullptr;

    // A failed load is stored as null too, so a broken file is tried once and not again at each
    // play.
    Mix_Chunk* chunk(const std::string& path)
    {
        auto found = chunks.find(path);
        if (found != chunks.end()) return found->second;
        Mix_Chunk* loaded = mix.LoadWAV(path.c_str());
        if (!loaded) logOnce(LogLevel::Warning, "cannot decode sound " + path + ": " + Mix_GetError());
        chunks[path] = loaded;
        return loaded;
    }

    void freeMusic()
    {
        if (!music) return;
        mix.HaltMusic();
        mix.FreeMusic(music);
        music = nullptr;
    }
};

MixerAudio::MixerAudio(const MixerLibrary& mix) : state_(std::make_unique<State>(mix)) {}

std::unique_ptr<MixerAudio> MixerAudio::open()
{
    std::string why;
    const MixerLibrary* mix = MixerLibrary::load(why);
    if (!mix) {
        logWarning("no sound library (%s): running silent", why.c_str());
        return nullptr;
    }
    silenceAlsa();
    if (!openDevice(*mix)) {
        logWarning("no sound device (%s): running silent", SDL_GetError());
        // Has to be set before the second try, because SDL reads the hint when its audio subsystem
        // starts.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!openDevice(*mix)) return nullptr;
    }
    mix->Init(MIX_INIT_MP3);
    mix->AllocateChannels(kChannels);
    std::unique_ptr<MixerAudio> audio(new MixerAudio(*mix));
    const char* driver = SDL_GetCurrentAudioDriver();
    audio->driver_ = driver ? driver : "";
    return audio;
}

MixerAudio::~MixerAudio()
{
    const MixerLibrary& mix = state_->mix;
    // Halted before the chunks are freed, so none is still being played; the device is closed once
    // the sounds are gone.
    mix.HaltChannel(-1);
    state_->freeMusic();
    for (auto& [path, chunk] : state_->chunks)
        if (chunk) mix.FreeChunk(chunk);
    mix.CloseAudio();
    mix.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::playMusic(const std::string& path, bool loop)
{
    // The old track goes first, so a file that fails to load leaves silence and not the previous
    // music.
    state_->freeMusic();
    state_->music = state_->mix.LoadMUS(path.c_str());
    if (!state_->music) {
        logOnce(LogLevel::Warning, "cannot decode music " + path + ": " + Mix_GetError());
        return;
    }
    state_->mix.PlayMusic(state_->music, loop ? -1 : 1);
}

void MixerAudio::stopMusic() { state_->freeMusic(); }

void MixerAudio::setMusicVolume(float volume) { state_->mix.VolumeMusic(mixerVolume(volume)); }

void MixerAudio::playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain)
{
    if (pitch != 1.0f) logOnce(LogLevel::Warning, "effects play at pitch 1.0 only");
    Mix_Chunk* chunk = state_->chunk(path);
    if (!chunk) return;
    // The first -1 takes any free channel and the last sets no time limit. Here 0 repeats means
    // once, where PlayMusic takes 1 for once.
    int channel = state_->mix.PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    // With all 32 channels in use the new effect is dropped; none that is playing is cut short.
    if (channel < 0 || channel >= kChannels) {
        logOnce(LogLevel::Warning, "all sound channels busy");
        return;
    }
    state_->owner[channel] = id;
    state_->gain[channel] = gain;
    applyVolume(channel);
    // Set at each play, because the channel may carry the panning of an earlier effect. A pan of
    // 0.5 gives 128 on the left and 255 on the right; 0 gives full level on both.
    state_->mix.SetPanning(channel, panLevel(1.0f - pan), panLevel(1.0f + pan));
}

void MixerAudio::stopEffect(unsigned id)
{
    // 0 marks a channel without an owner, so searching for it would find one of those.
    if (id == 0) return;
    auto& owner = state_->owner;
    // An id stays here after its effect has ended, until the channel is used again and the new id
    // replaces it. An old id therefore never halts a newer effect.
    auto found = std::find(owner.begin(), owner.end(), id);
    if (found == owner.end()) return;
    // The channel may have ended already; halting an idle channel does nothing.
    state_->mix.HaltChannel(static_cast<int>(found - owner.begin()));
    *found = 0;
}

void MixerAudio::stopAllEffects()
{
    state_->mix.HaltChannel(-1);
    std::fill(state_->owner.begin(), state_->owner.end(), 0u);
}

void MixerAudio::setEffectsVolume(float volume)
{
    // Kept for effects started later, then applied to all channels, idle ones included.
    state_->effectsVolume = volume;
    for (int channel = 0; channel < kChannels; ++channel) applyVolume(channel);
}

void MixerAudio::applyVolume(int channel)
{
    // A gain of 0.5 at an effects volume of 0.5 gives 0.25, which is 32 of 128.
    state_->mix.Volume(channel, mixerVolume(state_->gain[channel] * state_->effectsVolume));
}

} // namespace tf
