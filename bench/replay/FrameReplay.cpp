/*
 * Flattens a captured frame into static GL buffers and a list of runs, then draws it from them.
 * The constructor does the costly part once: it appends the vertices in draw order, folds
 * neighbours of equal state into one run and has `build` compile each distinct program. `draw`
 * walks the runs and changes program, texture and blending only where they differ from the run
 * before. Attribute slots fixed before linking tie the two halves together. Callers check
 * `isValid` before drawing, and the GL context must be current throughout.
 */
#include "FrameReplay.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/GL.h"

namespace gl = engine::gl;
using engine::FrameCapture;
using engine::Program;
using engine::QuadVertex;

namespace {

// Gives 0 for a shader that does not compile, after deleting it, so the caller tests the name
// alone.
GLuint compile(GLenum stage, const std::string& source) {
    GLuint shader = gl::CreateShader(stage);
    const char* text = source.c_str();
    gl::ShaderSource(shader, 1, &text, nullptr);
    gl::CompileShader(shader);
    GLint ok = GL_FALSE;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

// Two draws that GL would draw alike: the same program, texture and its filter, blend and
// uniform values.
bool sameState(const FrameCapture::Draw& a, const FrameCapture::Draw& b) {
    if (a.program != b.program || a.texture != b.texture || a.filter != b.filter ||
        !(a.blend == b.blend) || a.projection != b.projection ||
        a.uniforms.size() != b.uniforms.size())
        return false;
    // The lists may be ordered differently, so each name is searched for. With equal sizes and no
    // name twice in a draw, checking one way is enough.
    return std::all_of(a.uniforms.begin(), a.uniforms.end(), [&b](const auto& u) {
        return std::any_of(b.uniforms.begin(), b.uniforms.end(),
                           [&u](const auto& v) { return v.name == u.name && v.value == u.value; });
    });
}

// The type held picks the GL call. The last branch takes whatever is not named above it as a 4 x 4
// matrix, so a new kind of value needs its own branch before that.
void upload(GLint location, const engine::ProgramState::Value& value) {
    std::visit(
        [location](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>) {
                gl::Uniform1f(location, v);
            } else if constexpr (std::is_same_v<T, int>) {
                gl::Uniform1i(location, v);
            } else if constexpr (std::is_same_v<T, engine::Vec4>) {
                gl::Uniform4fv(location, 1, glm::value_ptr(v));
            } else {
                gl::UniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(v));
            }
        },
        value);
}

}  // namespace

FrameReplay::FrameReplay(const FrameCapture& capture) {
    std::size_t quads = capture.quadCount();
    // 16-bit indices, as the renderer uses.
    if (quads * 4 > 65536) {
        // 65536 vertices, or 16384 quads, just fit: the last index is then 65535. A larger frame
        // leaves no runs and no buffers, and the destructor skips the zero names.
        _valid = false;
        return;
    }
    std::vector<QuadVertex> vertices;
    vertices.reserve(quads * 4);
    for (const FrameCapture::Draw& draw : capture.draws) {
        // The widest program sets the stride of the value buffer. With programs of 4 and 20 floats
        // a vertex, each vertex takes 20, and those of the first program end in 16 zeros.
        _valueFloats = std::max(_valueFloats,
                                static_cast<std::size_t>(draw.program->getVertexUniformFloats()));
    }
    std::vector<float> values;
    values.reserve(quads * 4 * _valueFloats);
    for (const FrameCapture::Draw& draw : capture.draws) {
        std::size_t first = vertices.size() / 4;
        vertices.insert(vertices.end(), draw.vertices.begin(), draw.vertices.end());
        // Every vertex gets the widest layout, so one stride serves every program.
        auto floats = static_cast<std::size_t>(draw.program->getVertexUniformFloats());
        for (std::size_t v = 0; v < draw.vertices.size(); ++v) {
            auto from = draw.vertexValues.begin() + static_cast<std::ptrdiff_t>(v * floats);
            values.insert(values.end(), from, from + static_cast<std::ptrdiff_t>(floats));
            values.insert(values.end(), _valueFloats - floats, 0.0f);
        }
        std::size_t count = draw.vertices.size() / 4;
        // Only the run just before is considered, as joining draws across another could change
        // what is painted over what. The new vertices already follow that run's in the buffer, so
        // raising the quad count completes the merge.
        if (!_runs.empty() && sameState(*_runs.back().state, draw)) {
            _runs.back().quads += count;
            continue;
        }
        std::size_t built = build(*draw.program);
        GLuint name = _programs[built].name;
        if (name == 0) _valid = false;
        // The run keeps the address of the draw inside the capture, so `capture.draws` must not be
        // resized while this object lives.
        Run run{built, &draw, first, count, {}};
        for (const auto& uniform : draw.uniforms) {
            // A uniform the linked program does not use has location -1 and is dropped here, not
            // on each `draw`.
            GLint location = name ? gl::GetUniformLocation(name, uniform.name.c_str()) : -1;
            if (location >= 0) run.uniforms.emplace_back(location, uniform.value);
        }
        _runs.push_back(std::move(run));
    }
    std::vector<GLushort> indices;
    indices.reserve(quads * 6);
    for (std::size_t q = 0; q < quads; ++q) {
        // Corners 0, 1, 2 and 2, 3, 0 make two triangles. Quad 3 starts at vertex 12 and gives 12,
        // 13, 14, 14, 15, 12.
        auto base = static_cast<GLushort>(q * 4);
        for (int corner : {0, 1, 2, 2, 3, 0})
            indices.push_back(static_cast<GLushort>(base + corner));
    }
    gl::GenBuffers(1, &_vertexBuffer);
    gl::BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)),
                   vertices.data(), GL_STATIC_DRAW);
    if (_valueFloats > 0) {
        gl::GenBuffers(1, &_valueBuffer);
        gl::BindBuffer(GL_ARRAY_BUFFER, _valueBuffer);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(values.size() * sizeof(float)),
                       values.data(), GL_STATIC_DRAW);
    }
    gl::GenBuffers(1, &_indexBuffer);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                   GL_STATIC_DRAW);
}

FrameReplay::~FrameReplay() {
    for (const Built& built : _programs)
        if (built.name) gl::DeleteProgram(built.name);
    GLuint buffers[3] = {_vertexBuffer, _valueBuffer, _indexBuffer};
    for (GLuint buffer : buffers)
        if (buffer) gl::DeleteBuffers(1, &buffer);
}

// Programs are told apart by address, and a repeated one returns its earlier index. One that fails
// is stored too, with name 0, so the index stays usable and it is not compiled again.
std::size_t FrameReplay::build(const Program& program) {
    for (std::size_t i = 0; i < _programs.size(); ++i)
        if (_programs[i].source == &program) return i;
    GLuint vertex = compile(GL_VERTEX_SHADER, program.getVertexSource());
    GLuint fragment = compile(GL_FRAGMENT_SHADER, program.getFragmentSource());
    GLuint name = 0;
    if (vertex && fragment) {
        name = gl::CreateProgram();
        gl::AttachShader(name, vertex);
        gl::AttachShader(name, fragment);
        // Slots take effect only at linking, so they are bound first. The same slots in each
        // program let `draw` set the position, texture and colour pointers once.
        gl::BindAttribLocation(name, Program::POSITION, "a_position");
        gl::BindAttribLocation(name, Program::TEX_COORD, "a_texCoord");
        gl::BindAttribLocation(name, Program::COLOR, "a_color");
        for (const Program::VertexUniform& uniform : program.getVertexUniforms())
            gl::BindAttribLocation(name, uniform.slot, uniform.name.c_str());
        gl::LinkProgram(name);
        GLint ok = GL_FALSE;
        gl::GetProgramiv(name, GL_LINK_STATUS, &ok);
        if (!ok) {
            gl::DeleteProgram(name);
            name = 0;
        }
    }
    // A shader attached to a live program is only marked here and goes when the program does.
    if (vertex) gl::DeleteShader(vertex);
    if (fragment) gl::DeleteShader(fragment);
    if (!name) std::fprintf(stderr, "replay: a captured program does not build\n");
    GLint projection = name ? gl::GetUniformLocation(name, "u_PMatrix") : -1;
    GLint sampler = name ? gl::GetUniformLocation(name, "u_texture") : -1;
    _programs.push_back({&program, name, projection, sampler});
    return _programs.size() - 1;
}

// Points the program's value attributes into the padded buffer. Offsets count floats: with
// `offset` 4, column 2 of a matrix starts at (4 + 2 * 4) * 4 = 48 bytes.
void FrameReplay::pointValues(const Program& program) const {
    auto stride = static_cast<GLsizei>(_valueFloats * sizeof(float));
    gl::BindBuffer(GL_ARRAY_BUFFER, _valueBuffer);
    for (const Program::VertexUniform& uniform : program.getVertexUniforms()) {
        GLuint columns = uniform.floats == 16 ? 4 : 1;
        for (GLuint column = 0; column < columns; ++column) {
            std::size_t offset =
                (static_cast<std::size_t>(uniform.offset) + column * 4) * sizeof(float);
            gl::EnableVertexAttribArray(uniform.slot + column);
            gl::VertexAttribPointer(uniform.slot + column, uniform.floats == 1 ? 1 : 4, GL_FLOAT,
                                    GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        }
    }
}

void FrameReplay::draw(int width, int height, const engine::Color4F& clear) const {
    gl::Viewport(0, 0, width, height);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::ClearColor(clear.r, clear.g, clear.b, clear.a);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    gl::BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    for (GLuint slot : {Program::POSITION, Program::TEX_COORD, Program::COLOR})
        gl::EnableVertexAttribArray(slot);
    // Each pointer remembers the buffer bound when it is set, so the value buffer that
    // `pointValues` binds later does not disturb these three.
    gl::VertexAttribPointer(Program::POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
    gl::VertexAttribPointer(Program::TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
    gl::VertexAttribPointer(Program::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    gl::ActiveTexture(GL_TEXTURE0);
    const Run* previous = nullptr;
    for (const Run& run : _runs) {
        const Built& built = _programs[run.builtIndex];
        const FrameCapture::Draw& state = *run.state;
        bool newProgram = !previous || previous->builtIndex != run.builtIndex;
        // The old program's value slots are switched off before the new one's are switched on,
        // since the two sets may overlap.
        if (newProgram) {
            if (previous) {
                for (const Program::VertexUniform& u :
                     previous->state->program->getVertexUniforms())
                    for (GLuint c = 0; c < (u.floats == 16 ? 4u : 1u); ++c)
                        gl::DisableVertexAttribArray(u.slot + c);
            }
            gl::UseProgram(built.name);
            gl::Uniform1i(built.sampler, 0);
            if (_valueFloats > 0) pointValues(*state.program);
        }
        // Sent for every run, because uniform values belong to the program object and two runs of
        // one program may differ in them.
        gl::UniformMatrix4fv(built.projection, 1, GL_FALSE, glm::value_ptr(state.projection));
        for (const auto& [location, value] : run.uniforms)
            upload(location, value);
        // Filtering is a property of the texture object, so a change of filter must be set even
        // when the texture stays the same.
        if (!previous || previous->state->texture != state.texture ||
            previous->state->filter != state.filter) {
            gl::BindTexture(GL_TEXTURE_2D, state.texture);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, state.filter);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, state.filter);
        }
        if (!previous || !(previous->state->blend == state.blend)) {
            if (state.blend == engine::BlendFunc::DISABLE) {
                gl::Disable(GL_BLEND);
            } else {
                gl::Enable(GL_BLEND);
                gl::BlendFunc(state.blend.src, state.blend.dst);
            }
        }
        // The offset is in bytes: a run from quad 10 starts at 10 * 6 * 2 = 120, and three quads
        // draw 18 indices.
        gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * 6), GL_UNSIGNED_SHORT,
                         reinterpret_cast<const void*>(run.firstQuad * 6 * sizeof(GLushort)));
        previous = &run;
    }
}
