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
    if (_vertexBuffer && _generation == gl::generation() && gl::isAvailable()) {
        gl::DeleteBuffers(1, &_vertexBuffer);
        gl::DeleteBuffers(1, &_indexBuffer);
    }
    _vertexBuffer = 0;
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
    gl::GenBuffers(1, &_vertexBuffer);
    gl::GenBuffers(1, &_indexBuffer);
    gl::BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(QuadVertex)),
                   nullptr, GL_DYNAMIC_DRAW);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                   GL_STATIC_DRAW);
}

bool QuadBatch::joins(Texture2D* texture, ProgramState* state, const BlendFunc& blend) const {
    return _texture == texture && _blend == blend && _state->sameAs(*state);
}

void QuadBatch::add(const Quad* quads, std::size_t count, Texture2D* texture, ProgramState* state,
                    const BlendFunc& blend) {
    while (count > 0) {
        if (_pending > 0 && (_pending == _capacity || !joins(texture, state, blend))) flush();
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
    if (_vertexBuffer == 0 || _generation != gl::generation()) recreateBuffers();
    if (!_state->apply()) return;
    Program* program = _state->getProgram();
    GLint projection = program->getUniformLocation("u_PMatrix");
    if (projection >= 0) gl::UniformMatrix4fv(projection, 1, GL_FALSE, glm::value_ptr(_projection));
    gl::ActiveTexture(GL_TEXTURE0);
    _texture->bind();
    gl::BlendFunc(_blend.src, _blend.dst);

    gl::BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * 4 * sizeof(QuadVertex)),
                      _vertices.data());
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    gl::EnableVertexAttribArray(Program::POSITION);
    gl::EnableVertexAttribArray(Program::TEX_COORD);
    gl::EnableVertexAttribArray(Program::COLOR);
    gl::VertexAttribPointer(Program::POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
    gl::VertexAttribPointer(Program::TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
    gl::VertexAttribPointer(Program::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
    ++_drawCalls;
    _quadsDrawn += static_cast<unsigned>(count);
}

void QuadBatch::discard() {
    _pending = 0;
}

void QuadBatch::resetCounters() {
    _drawCalls = 0;
    _quadsDrawn = 0;
}

}  // namespace engine
