/*
 * Pairs a shared program with one node's uniform values, held as a small list that is searched by
 * name. Setters only touch that list; GL is reached in apply, when a batch is drawn. Before that
 * the batcher asks sameAs whether two states can share a draw, and copyVertexValues supplies the
 * values that may differ within it.
 */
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

// Replacing in place keeps each name in the list once, which the size comparison in sameAs relies
// on. A later set may also change the type held.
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
    if (_program != other._program) return false;
    const Program& program = *_program;
    // Order-independent: two nodes may have set the same values in another order. Each side
    // must hold every uniform of the other, so both are walked.
    auto covers = [&program](const ProgramState& a, const ProgramState& b) {
        // Vertex uniforms are skipped here because a difference in them does not split a draw.
        return std::all_of(a._uniforms.begin(), a._uniforms.end(), [&](const Uniform& u) {
            if (program.isVertexUniform(u.name)) return true;
            const Value* theirs = b.getUniform(u.name);
            // Variant equality also compares the type held, so int 1 and float 1.0 count as
            // different.
            return theirs && *theirs == u.value;
        });
    };
    // Without vertex uniforms every entry counts, so unequal sizes settle it, and equal sizes with
    // unique names make one walk enough. With them, sizes prove nothing: one state may hold an
    // extra vertex uniform and still match.
    if (program.getVertexUniforms().empty() && _uniforms.size() != other._uniforms.size())
        return false;
    return covers(*this, other) && (program.getVertexUniforms().empty() || covers(other, *this));
}

void ProgramState::copyVertexValues(float* out) const {
    for (const Program::VertexUniform& uniform : _program->getVertexUniforms()) {
        float* at = out + uniform.offset;
        // Zeroing first means each early exit below leaves defined values, not those of an earlier
        // batch.
        std::fill(at, at + uniform.floats, 0.0f);
        const Value* value = getUniform(uniform.name);
        if (!value) continue;
        const float* from = nullptr;
        int floats = 0;
        if (const auto* f = std::get_if<float>(value)) {
            from = f;
            floats = 1;
        } else if (const auto* v = std::get_if<Vec4>(value)) {
            from = glm::value_ptr(*v);
            floats = 4;
        } else if (const auto* m = std::get_if<Mat4>(value)) {
            from = glm::value_ptr(*m);
            floats = 16;
        }
        // An int matches no branch above, so floats stays 0 and the zeros remain. A Vec4 set for a
        // one-float uniform (4 against 1) is likewise left out.
        if (floats == uniform.floats) std::copy(from, from + floats, at);
    }
}

bool ProgramState::apply() {
    // GL writes uniforms to the current program, so it has to be made current before the loop.
    if (!_program->use()) return false;
    for (const Uniform& u : _uniforms) {
        // Vertex uniforms are attributes: they have no uniform location.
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
                    // glm stores matrices column by column as GL expects, so no transpose is asked
                    // for.
                    gl::UniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(v));
                }
            },
            u.value);
    }
    return true;
}

}  // namespace engine
