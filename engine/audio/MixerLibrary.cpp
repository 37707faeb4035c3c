#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

namespace engine {
namespace {

// SDL_mixer's ABI name, the same for every 2.x release.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

struct Opened {
    MixerLibrary functions;
    std::string failure;
    bool open = false;
};

// Points `function` at `name` in the library; the first name missing is the failure.
template <class Function>
void lookUp(void* handle, Function& function, const char* name, std::string& failure) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function && failure.empty()) failure = std::string(kLibrary) + " has no " + name;
}

Opened openLibrary() {
    Opened opened;
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        opened.failure = why ? why : kLibrary;
        return opened;
    }
#define ENGINE_MIXER_LOOK_UP(name) lookUp(handle, opened.functions.name, #name, opened.failure);
    ENGINE_MIXER_FUNCTIONS(ENGINE_MIXER_LOOK_UP)
#undef ENGINE_MIXER_LOOK_UP
    opened.open = opened.failure.empty();
    return opened;
}

Opened& library() {
    static Opened opened = openLibrary();
    return opened;
}

}  // namespace

const MixerLibrary* MixerLibrary::get(std::string& whyNot) {
    const Opened& opened = library();
    if (!opened.open) {
        whyNot = opened.failure;
        return nullptr;
    }
    return &opened.functions;
}

}  // namespace engine
