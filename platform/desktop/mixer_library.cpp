/*
 * Opens the mixer library at run time and fills a table of function pointers by name.
 * MixerLibrary::load keeps the one outcome, good or bad, in a static, so later calls repeat the
 * first answer without trying again. A caller gets a complete table or null, not a partly filled
 * one.
 */
#include "platform/desktop/mixer_library.h"

#include <SDL.h>

#include <type_traits>

namespace tf {

namespace {

struct Loaded {
    MixerLibrary functions{};
    std::string error;
    bool ok = false;
};

Loaded open()
{
    Loaded loaded;
    void* library = SDL_LoadObject(TF_MIXER_LIBRARY);
    if (!library) {
        loaded.error = std::string("cannot open ") + TF_MIXER_LIBRARY + ": " + SDL_GetError();
        return loaded;
    }
    MixerLibrary& f = loaded.functions;
    bool all = true;
    // Only the first missing name is reported: with Mix_LoadMUS and Mix_Volume both absent, all is
    // already false at the second, so the error still names Mix_LoadMUS.
    auto need = [&](const char* name, auto& function) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_LoadFunction(library, name));
        if (!function && all) loaded.error = std::string("it has no ") + name;
        all = all && function;
    };
    need("Mix_Init", f.Init);
    need("Mix_Quit", f.Quit);
    need("Mix_OpenAudio", f.OpenAudio);
    need("Mix_CloseAudio", f.CloseAudio);
    need("Mix_AllocateChannels", f.AllocateChannels);
    need("Mix_LoadWAV", f.LoadWAV);
    need("Mix_FreeChunk", f.FreeChunk);
    need("Mix_LoadMUS", f.LoadMUS);
    need("Mix_FreeMusic", f.FreeMusic);
    need("Mix_PlayMusic", f.PlayMusic);
    need("Mix_HaltMusic", f.HaltMusic);
    need("Mix_VolumeMusic", f.VolumeMusic);
    need("Mix_PlayChannelTimed", f.PlayChannelTimed);
    need("Mix_HaltChannel", f.HaltChannel);
    need("Mix_Volume", f.Volume);
    need("Mix_SetPanning", f.SetPanning);
    loaded.ok = all;
    // Pointers found so far go stale here; ok is false, so load() does not hand them out.
    if (!loaded.ok) SDL_UnloadObject(library);
    return loaded;
}

} // namespace

const MixerLibrary* MixerLibrary::load(std::string& error)
{
    static const Loaded loaded = open();
    error = loaded.error;
    return loaded.ok ? &loaded.functions : nullptr;
}

} // namespace tf
