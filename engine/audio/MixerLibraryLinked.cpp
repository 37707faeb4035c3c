// In the browser SDL_mixer is linked into the program: there is nothing to open.
#include "engine/audio/MixerLibrary.h"

namespace engine {

const MixerLibrary* MixerLibrary::get(std::string&) {
    static const MixerLibrary linked = [] {
        MixerLibrary functions;
#define ENGINE_MIXER_LINK(name) functions.name = &::name;
        ENGINE_MIXER_FUNCTIONS(ENGINE_MIXER_LINK)
#undef ENGINE_MIXER_LINK
        return functions;
    }();
    return &linked;
}

}  // namespace engine
