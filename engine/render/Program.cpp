/*
 * Compiles and links shader pairs and rebuilds them when the GL generation changes. A factory
 * creates the program, whose constructor lists it as live; build then makes the GL object, either
 * at once or from the first use. _name, _generation and _failed together tell use whether to bind,
 * build or give up, so they must change together.
 */
#include "engine/render/Program.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/GL.h"

namespace engine {
namespace {

// The list owns nothing: the constructor adds a program and the destructor removes it, so every
// pointer in it is to a living one.
std::vector<Program*>& livePrograms() {
    // Never destroyed: the caches release their programs from static destructors at exit, which
    // may run after this list would have gone.
    static auto* programs = new std::vector<Program*>();
    return *programs;
}

const char* const kDefaultVertex = R"(attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_PMatrix;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_PMatrix * vec4(a_position, 0.0, 1.0);
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// GLSL ES has no default float precision in a fragment stage, hence the precision line, which the
// #ifdef hides from desktop GLSL.
const char* const kDefaultFragment = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_fragmentColor;
}
)";

const char* const kPlainVertex = R"(attribute vec2 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_PMatrix;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_PMatrix * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
}
)";

const char* const kPlainFragment = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        gl::GetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        gl::GetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL's length counts the closing null and is 0 when there is no log. One character at least
    // keeps a terminated string to measure, and the resize below cuts the text at its null.
    std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        gl::GetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        gl::GetShaderInfoLog(object, length, nullptr, text.data());
    }
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

// Returns 0 on failure with the shader already deleted, so build has only successful stages to
// clean up.
GLuint compile(GLenum stage, const std::string& source) {
    GLuint shader = gl::CreateShader(stage);
    const char* text = source.c_str();
    gl::ShaderSource(shader, 1, &text, nullptr);
    gl::CompileShader(shader);
    GLint ok = GL_FALSE;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        ENGINE_LOG_ERROR("render", "the %s shader does not compile:\n%s",
                         stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                         infoLog(shader, false).c_str());
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Program* Program::createWithSource(const std::string& vertexSource,
                                   const std::string& fragmentSource) {
    return createWithSource(vertexSource, fragmentSource, {});
}

// Slots and floats are counted apart. A float and then a mat4 get slots 3 and 4 to 7 and offsets 0
// and 1, 17 floats in all.
Program* Program::createWithSource(const std::string& vertexSource,
                                   const std::string& fragmentSource,
                                   const std::vector<std::pair<std::string, int>>& vertexUniforms) {
    std::vector<VertexUniform> layout;
    GLuint slot = kFirstVertexUniformSlot;
    int offset = 0;
    for (const auto& [name, floats] : vertexUniforms) {
        if (floats != 1 && floats != 4 && floats != 16) {
            ENGINE_LOG_ERROR("render", "vertex uniform %s: %d floats", name.c_str(), floats);
            return nullptr;
        }
        layout.push_back({name, floats, slot, offset});
        slot += floats == 16 ? 4 : 1;
        offset += floats;
    }
    // By now slot is the next free one, so 8 means exactly full and passes; one more float would
    // make it 9 and be refused.
    if (slot > kMaxAttributeSlots) {
        ENGINE_LOG_ERROR("render", "vertex uniforms need %u attribute slots", slot);
        return nullptr;
    }
    auto* program = new Program(vertexSource, fragmentSource);
    // The layout has to be in place before build, which binds each uniform's slot.
    program->_vertexUniforms = std::move(layout);
    program->_vertexUniformFloats = offset;
    // Without GL the program is returned unbuilt, and use builds it once GL is there.
    if (gl::isAvailable() && !program->build()) {
        delete program;
        return nullptr;
    }
    program->autorelease();
    return program;
}

Program* Program::createToBuildOnUse(const std::string& vertexSource,
                                     const std::string& fragmentSource) {
    auto* program = new Program(vertexSource, fragmentSource);
    program->autorelease();
    return program;
}

Program::Program(const std::string& vertexSource, const std::string& fragmentSource)
    : _vertexSource(vertexSource), _fragmentSource(fragmentSource) {
    livePrograms().push_back(this);
}

Program::~Program() {
    releaseGLProgram();
    auto& live = livePrograms();
    live.erase(std::find(live.begin(), live.end(), this));
}

const char* Program::getDefaultVertexSource() {
    return kDefaultVertex;
}

const char* Program::getDefaultFragmentSource() {
    return kDefaultFragment;
}

const char* Program::getPlainVertexSource() {
    return kPlainVertex;
}

const char* Program::getPlainFragmentSource() {
    return kPlainFragment;
}

// Drops the old name without deleting it, so it may be called only when the name is 0 or of an
// earlier generation.
bool Program::build() {
    _name = 0;
    _uniformLocations.clear();
    // Recorded before anything can fail, so that use sees a failure as belonging to this
    // generation and does not retry.
    _generation = gl::generation();
    GLuint vertex = compile(GL_VERTEX_SHADER, _vertexSource);
    // The fragment stage is compiled only after the vertex stage succeeds, so a 0 here stands for
    // either failing.
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, _fragmentSource) : 0;
    if (!fragment) {
        if (vertex) gl::DeleteShader(vertex);
        _failed = true;
        return false;
    }
    GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vertex);
    gl::AttachShader(program, fragment);
    // Attribute bindings take effect at linking, so they come before LinkProgram. Binding a name
    // the shader lacks, such as a_color in the plain one, is no error.
    gl::BindAttribLocation(program, POSITION, "a_position");
    gl::BindAttribLocation(program, TEX_COORD, "a_texCoord");
    gl::BindAttribLocation(program, COLOR, "a_color");
    for (const VertexUniform& uniform : _vertexUniforms)
        gl::BindAttribLocation(program, uniform.slot, uniform.name.c_str());
    gl::LinkProgram(program);
    // The program keeps the stages it needs; flagging them now frees them with it.
    gl::DeleteShader(vertex);
    gl::DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        ENGINE_LOG_ERROR("render", "the program does not link:\n%s",
                         infoLog(program, true).c_str());
        gl::DeleteProgram(program);
        _failed = true;
        return false;
    }
    _name = program;
    _failed = false;
    // Uniform1i writes to the current program, so this one is made current first, and it stays
    // current after build.
    gl::UseProgram(_name);
    GLint sampler = getUniformLocation("u_texture");
    if (sampler >= 0) gl::Uniform1i(sampler, 0);
    return true;
}

bool Program::use() {
    if (!gl::isAvailable()) return false;
    // A program that failed has name 0 and _failed set, so it skips this until the generation
    // changes or releaseGLProgram clears the flag.
    if (_generation != gl::generation() || (_name == 0 && !_failed)) {
        if (!build()) return false;
    }
    // A program that failed is not compiled again (and logged again) every frame.
    if (_name == 0) return false;
    gl::UseProgram(_name);
    return true;
}

GLint Program::getUniformLocation(const std::string& name) {
    if (_name == 0) return -1;
    auto it = _uniformLocations.find(name);
    if (it != _uniformLocations.end()) return it->second;
    GLint location = gl::GetUniformLocation(_name, name.c_str());
    // A missing name is cached as -1 too, so GL is asked once per name. Locations hold for one
    // link only, which is why build and releaseGLProgram empty the map.
    _uniformLocations.emplace(name, location);
    return location;
}

bool Program::isVertexUniform(const std::string& name) const {
    return std::any_of(_vertexUniforms.begin(), _vertexUniforms.end(),
                       [&name](const VertexUniform& u) { return u.name == name; });
}

void Program::releaseGLProgram() {
    // A name from an earlier generation is only forgotten: in the present context the same number
    // could belong to another object.
    if (_name && _generation == gl::generation() && gl::isAvailable()) {
        gl::DeleteProgram(_name);
    }
    _name = 0;
    _failed = false;
    _uniformLocations.clear();
}

// This is the list itself, not a copy: creating or destroying a program while looping over it
// invalidates the iterators.
const std::vector<Program*>& Program::getLivePrograms() {
    return livePrograms();
}

}  // namespace engine
