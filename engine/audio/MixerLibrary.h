#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// The SDL_mixer functions the mixer backend calls.
#define ENGINE_MIXER_FUNCTIONS(X) \
    X(Mix_Init)                   \
    X(Mix_Quit)                   \
    X(Mix_OpenAudio)              \
    X(Mix_CloseAudio)             \
    X(Mix_AllocateChannels)       \
    X(Mix_GroupAvailable)         \
    X(Mix_Volume)                 \
    X(Mix_SetPanning)             \
    X(Mix_LoadWAV)                \
    X(Mix_FreeChunk)              \
    X(Mix_PlayChannel)            \
    X(Mix_HaltChannel)            \
    X(Mix_LoadMUS)                \
    X(Mix_FreeMusic)              \
    X(Mix_PlayMusic)              \
    X(Mix_HaltMusic)              \
    X(Mix_PauseMusic)             \
    X(Mix_ResumeMusic)            \
    X(Mix_PlayingMusic)           \
    X(Mix_PausedMusic)

/// SDL_mixer, opened when the first sound needs it rather than when the program starts: the
/// mixer brings its decoders and a MIDI synthesiser, some thirty shared libraries that the
/// first frame need not wait for.
struct MixerLibrary {
#define ENGINE_MIXER_POINTER(name) decltype(&::name) name = nullptr;
    ENGINE_MIXER_FUNCTIONS(ENGINE_MIXER_POINTER)
#undef ENGINE_MIXER_POINTER

    /// The library, opened and looked up the first time (and never closed); null with the
    /// reason in `whyNot` when it cannot be.
    static const MixerLibrary* get(std::string& whyNot);
};

}  // namespace engine
