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
GLint maxSize = 0;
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
    maxSize = 0;
    if (complete) GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    return complete;
}

void unload() {
    loaded = false;
    ++currentGeneration;
}

bool isAvailable() {
    return loaded;
}

int maxTextureSize() {
    return loaded ? maxSize : 0;
}

std::uint64_t generation() {
    return currentGeneration;
}

}  // namespace engine::gl
