// The sound-mixing library, opened only when the sound device is.
//
// The program is not linked against it: with the decoders it brings (sixteen
// libraries more than SDL's own on Debian, about 8 ms) it would be loaded and
// relocated before main, on the way to the first frame, for a device the game
// opens only after that frame is on screen.
//
// Guarantees: load() opens the library once per process and finds every
// function the game's sound uses, or gives null and the reason (the game then
// runs silent); the library is never closed, so the functions stay valid for
// the life of the process. Main thread only, as all of the desktop's sound.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace tf {

struct MixerLibrary {
    decltype(&::Mix_Init) Init;
    decltype(&::Mix_Quit) Quit;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_LoadWAV) LoadWAV;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_LoadMUS) LoadMUS;
    decltype(&::Mix_FreeMusic) FreeMusic;
    decltype(&::Mix_PlayMusic) PlayMusic;
    decltype(&::Mix_HaltMusic) HaltMusic;
    decltype(&::Mix_VolumeMusic) VolumeMusic;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_Volume) Volume;
    decltype(&::Mix_SetPanning) SetPanning;

    static const MixerLibrary* load(std::string& error);
};

} // namespace tf
