#include "engine/render/GL.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine::gl {

#define ENGINE_GL_DEFINE(type, name) type name = nullptr;
ENGINE_GL_FUNCTIONS(ENGINE_GL_DEFINE)
#undef ENGINE_GL_DEFINE

namespace {
bool loaded = false;
std::uint64_t currentGeneration = 0;
}  // namespace

bool load() {
    bool complete = true;
#define ENGINE_GL_LOAD(type, name)                                    \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) {                                                      \
        ENGINE_LOG_ERROR("render", "the GL driver has no gl" #name);  \
        complete = false;                                             \
    }
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    loaded = complete;
    ++currentGeneration;
    return complete;
}

void unload() {
    loaded = false;
    ++currentGeneration;
}

bool isAvailable() {
    return loaded;
}

std::uint64_t generation() {
    return currentGeneration;
}

}  // namespace engine::gl
