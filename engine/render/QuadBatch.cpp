#include "engine/render/QuadBatch.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/GL.h"

namespace engine {

QuadBatch::QuadBatch(std::size_t capacity)
    : _capacity(std::min<std::size_t>(capacity, 16384)), _vertices(_capacity * 4) {
    recreateBuffers();
}

QuadBatch::~QuadBatch() {
    deleteBuffers();
}

void QuadBatch::deleteBuffers() {
    if (_indexBuffer && _generation == gl::generation() && gl::isAvailable())
        gl::DeleteBuffers(1, &_indexBuffer);
    _indexBuffer = 0;
}

void QuadBatch::recreateBuffers() {
    deleteBuffers();
    if (!gl::isAvailable()) return;
    _generation = gl::generation();
    std::vector<GLushort> indices(_capacity * 6);
    for (std::size_t q = 0; q < _capacity; ++q) {
        auto base = static_cast<GLushort>(q * 4);
        const GLushort corners[6] = {base,
                                     static_cast<GLushort>(base + 1),
                                     static_cast<GLushort>(base + 2),
                                     static_cast<GLushort>(base + 2),
                                     static_cast<GLushort>(base + 3),
                                     base};
        std::copy(std::begin(corners), std::end(corners), indices.begin() + q * 6);
    }
    gl::GenBuffers(1, &_indexBuffer);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                   GL_STATIC_DRAW);
}

bool QuadBatch::joins(Texture2D* texture, ProgramState* state, const BlendFunc& blend) const {
    return _texture == texture && _blend == blend && _state->sameAs(*state);
}

void QuadBatch::add(const Quad* quads, std::size_t count, Texture2D* texture, bool exactTexels,
                    ProgramState* state, const BlendFunc& blend, ProgramState* plainState) {
    while (count > 0) {
        if (_pending > 0 && (_pending == _capacity || !joins(texture, state, blend))) flush();
        // Quads that could be sampled either way join the others sampled smoothly rather
        // than take a draw call of their own.
        _exactTexels = (_pending == 0 || _exactTexels) && exactTexels;
        _plainState = (_pending == 0 || _plainState) ? plainState : nullptr;
        if (_pending == 0) {
            _texture = texture;
            _state = state;
            _blend = blend;
        }
        std::size_t taken = std::min(count, _capacity - _pending);
        for (std::size_t q = 0; q < taken; ++q) {
            std::copy(quads[q].corners.begin(), quads[q].corners.end(),
                      _vertices.begin() + static_cast<std::ptrdiff_t>((_pending + q) * 4));
        }
        if (auto floats = static_cast<std::size_t>(state->getProgram()->getVertexUniformFloats())) {
            // Grows to the largest batch once; later frames reuse it.
            if (_values.size() < (_pending + taken) * 4 * floats)
                _values.resize(_capacity * 4 * floats);
            float* first = _values.data() + _pending * 4 * floats;
            state->copyVertexValues(first);
            for (std::size_t v = 1; v < taken * 4; ++v)
                std::copy(first, first + floats, first + v * floats);
        }
        _pending += taken;
        quads += taken;
        count -= taken;
    }
}

void QuadBatch::setProjection(const Mat4& projection) {
    if (projection == _projection) return;
    flush();
    _projection = projection;
}

void QuadBatch::flush() {
    if (_pending == 0) return;
    std::size_t count = _pending;
    _pending = 0;
    if (!gl::isAvailable()) return;
    // A context made after ours (GL that came after a headless start) needs buffers of its own.
    if (_indexBuffer == 0 || _generation != gl::generation()) recreateBuffers();
    ProgramState& drawn = _plainState ? *_plainState : *_state;
    if (!drawn.apply()) return;
    Program* program = drawn.getProgram();
    GLint projection = program->getUniformLocation("u_PMatrix");
    if (projection >= 0) gl::UniformMatrix4fv(projection, 1, GL_FALSE, glm::value_ptr(_projection));
    gl::ActiveTexture(GL_TEXTURE0);
    _texture->bind(_exactTexels);
    // Blending one-zero leaves the source as it is: without blending a software renderer
    // need not read the pixels under it.
    if (_blend == BlendFunc::DISABLE) {
        gl::Disable(GL_BLEND);
    } else {
        gl::Enable(GL_BLEND);
        gl::BlendFunc(_blend.src, _blend.dst);
    }

    // Vertices are read from our memory as the draw is made (client arrays). Rewriting one GL
    // buffer for every draw would make a renderer that defers drawing (Mesa's llvmpipe, tiled
    // phone GPUs) finish the draws that read it first, one draw call at a time.
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    const QuadVertex* base = _vertices.data();
    gl::EnableVertexAttribArray(Program::POSITION);
    gl::EnableVertexAttribArray(Program::TEX_COORD);
    gl::EnableVertexAttribArray(Program::COLOR);
    gl::VertexAttribPointer(Program::POSITION, 2, GL_FLOAT, GL_FALSE, stride, &base->position);
    gl::VertexAttribPointer(Program::TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride, &base->uv);
    gl::VertexAttribPointer(Program::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, &base->color);
    if (program->getVertexUniformFloats() > 0) pointAtVertexValues(*program);
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
    // Other programs have nothing in these slots: left enabled they would read these arrays.
    for (const Program::VertexUniform& uniform : program->getVertexUniforms()) {
        for (GLuint column = 0; column < (uniform.floats == 16 ? 4u : 1u); ++column)
            gl::DisableVertexAttribArray(uniform.slot + column);
    }
    if (_capture) record(count, drawn);
    ++_drawCalls;
    _quadsDrawn += static_cast<unsigned>(count);
}

void QuadBatch::pointAtVertexValues(const Program& program) {
    auto floats = static_cast<std::size_t>(program.getVertexUniformFloats());
    auto stride = static_cast<GLsizei>(floats * sizeof(float));
    for (const Program::VertexUniform& uniform : program.getVertexUniforms()) {
        // A mat4 is four vec4 attributes, one column each.
        GLuint columns = uniform.floats == 16 ? 4 : 1;
        GLint size = uniform.floats == 1 ? 1 : 4;
        for (GLuint column = 0; column < columns; ++column) {
            const float* first = _values.data() + uniform.offset + column * 4;
            gl::EnableVertexAttribArray(uniform.slot + column);
            gl::VertexAttribPointer(uniform.slot + column, size, GL_FLOAT, GL_FALSE, stride, first);
        }
    }
}

void QuadBatch::record(std::size_t count, const ProgramState& state) {
    const Program& program = *state.getProgram();
    FrameCapture::Draw draw;
    draw.program = state.getProgram();
    for (const ProgramState::Uniform& uniform : state.getUniforms())
        if (!program.isVertexUniform(uniform.name)) draw.uniforms.push_back(uniform);
    draw.projection = _projection;
    draw.texture = _texture->getName();
    draw.filter = _texture->filterFor(_exactTexels);
    draw.blend = _blend;
    draw.vertices.assign(_vertices.begin(),
                         _vertices.begin() + static_cast<std::ptrdiff_t>(count * 4));
    auto values = count * 4 * static_cast<std::size_t>(program.getVertexUniformFloats());
    draw.vertexValues.assign(_values.begin(),
                             _values.begin() + static_cast<std::ptrdiff_t>(values));
    _capture->draws.push_back(std::move(draw));
}

void QuadBatch::discard() {
    _pending = 0;
}

void QuadBatch::resetCounters() {
    _drawCalls = 0;
    _quadsDrawn = 0;
}

}  // namespace engine
