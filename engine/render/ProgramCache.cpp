/*
 * Keeps programs alive by name in one map of RefPtr, and fills in the two built-in sprite programs
 * when a lookup for them misses. Callers get a raw pointer while the map holds its own reference,
 * so later requests for a name share one object until it is replaced or removed.
 */
#include "engine/render/ProgramCache.h"

namespace engine {

ProgramCache& ProgramCache::getInstance() {
    static ProgramCache cache;
    return cache;
}

void ProgramCache::addProgram(Program* program, const std::string& name) {
    if (!program) return;
    _programs[name] = program;
}

Program* ProgramCache::getProgram(const std::string& name) {
    auto it = _programs.find(name);
    if (it != _programs.end()) return it->second.get();
    // Each is compiled when first drawn with: a first frame of white pictures needs only one.
    Program* program = nullptr;
    if (name == kDefaultSprite) {
        program = Program::createToBuildOnUse(Program::getDefaultVertexSource(),
                                              Program::getDefaultFragmentSource());
    } else if (name == kPlainSprite) {
        program = Program::createToBuildOnUse(Program::getPlainVertexSource(),
                                              Program::getPlainFragmentSource());
    }
    // An unknown name gives null and leaves no entry behind.
    if (program) _programs.emplace(name, program);
    return program;
}

void ProgramCache::removeProgram(const std::string& name) {
    _programs.erase(name);
}

void ProgramCache::removeAllPrograms() {
    _programs.clear();
}

}  // namespace engine
