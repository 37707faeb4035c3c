#include "engine/render/GL.h"

#include <SDL.h>

#include <string>

#include "engine/base/Log.h"

namespace engine::gl {

#define ENGINE_GL_DEFINE(type, name) type name = nullptr;
ENGINE_GL_FUNCTIONS(ENGINE_GL_DEFINE)
#undef ENGINE_GL_DEFINE

namespace {
bool loaded = false;
std::uint64_t currentGeneration = 0;
GLint maxSize = 0;

// Points `function` at the driver's gl`name`; false (logged) when the driver has none.
template <class Function>
bool lookUp(Function& function, const char* name) {
    const std::string full = std::string("gl") + name;
    function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(full.c_str()));
    if (function) return true;
    ENGINE_LOG_ERROR("render", "the GL driver has no %s", full.c_str());
    return false;
}

}  // namespace

bool load() {
    bool complete = true;
    // Every function is looked up, so that the log names each one missing.
#define ENGINE_GL_LOAD(type, name) complete &= lookUp(name, #name);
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
