#include "engine/render/ProgramState.h"

#include <algorithm>

#include "engine/render/GL.h"

namespace engine {

ProgramState* ProgramState::create(Program* program) {
    return createAutoreleased<ProgramState>(program);
}

bool ProgramState::init(Program* program) {
    if (!program) return false;
    _program = program;
    return true;
}

void ProgramState::set(const std::string& name, Value value) {
    auto it = std::find_if(_uniforms.begin(), _uniforms.end(),
                           [&name](const Uniform& u) { return u.name == name; });
    if (it != _uniforms.end()) {
        it->value = value;
    } else {
        _uniforms.push_back({name, value});
    }
}

void ProgramState::setUniformMat4(const std::string& name, const Mat4& value) {
    set(name, value);
}

void ProgramState::setUniformVec4(const std::string& name, const Vec4& value) {
    set(name, value);
}

void ProgramState::setUniformFloat(const std::string& name, float value) {
    set(name, value);
}

void ProgramState::setUniformInt(const std::string& name, int value) {
    set(name, value);
}

const ProgramState::Value* ProgramState::getUniform(const std::string& name) const {
    auto it = std::find_if(_uniforms.begin(), _uniforms.end(),
                           [&name](const Uniform& u) { return u.name == name; });
    return it == _uniforms.end() ? nullptr : &it->value;
}

bool ProgramState::sameAs(const ProgramState& other) const {
    if (this == &other) return true;
    if (_program != other._program || _uniforms.size() != other._uniforms.size()) return false;
    // Order-independent: two nodes may have set the same values in another order.
    return std::all_of(_uniforms.begin(), _uniforms.end(), [&other](const Uniform& u) {
        const Value* theirs = other.getUniform(u.name);
        return theirs && *theirs == u.value;
    });
}

bool ProgramState::apply() {
    if (!_program->use()) return false;
    for (const Uniform& u : _uniforms) {
        GLint location = _program->getUniformLocation(u.name);
        if (location < 0) continue;
        std::visit(
            [location](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, float>) {
                    gl::Uniform1f(location, v);
                } else if constexpr (std::is_same_v<T, int>) {
                    gl::Uniform1i(location, v);
                } else if constexpr (std::is_same_v<T, Vec4>) {
                    gl::Uniform4fv(location, 1, glm::value_ptr(v));
                } else {
                    gl::UniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(v));
                }
            },
            u.value);
    }
    return true;
}

}  // namespace engine
