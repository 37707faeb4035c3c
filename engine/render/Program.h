#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/base/Ref.h"

namespace engine {

/// A linked pair of GLSL ES 1.00 shader stages. Every program of ours reads the same vertex
/// attributes and the renderer feeds it the same uniforms:
///   attribute vec2 a_position;   world position in design units
///   attribute vec2 a_texCoord;   texture coordinate
///   attribute vec4 a_color;      vertex colour (opacity and colour of the node), 0..1
///   uniform mat4 u_PMatrix;      design units -> clip space
///   uniform sampler2D u_texture; the quad's texture, unit 0
/// A program may name some of its uniforms vertex uniforms: it declares each as an attribute
/// of that name instead (float, vec4 or mat4), and the renderer writes the value from each
/// quad's program state into the quad's vertices. Quads whose states differ only in those
/// values then share one draw call (a value every sprite has its own of, like a rotation).
/// The program keeps its sources, so it can be rebuilt after the GL context was lost. It is
/// compiled on first use when GL is there (headless runs never compile).
class Program : public Ref {
  public:
    /// Fixed attribute slots, bound before linking.
    enum Attribute : GLuint { POSITION = 0, TEX_COORD = 1, COLOR = 2 };
    /// The attribute slots vertex uniforms take, from the first after the fixed ones; GL ES
    /// 2.0 promises only 8 slots in all.
    static constexpr GLuint kFirstVertexUniformSlot = 3;
    static constexpr GLuint kMaxAttributeSlots = 8;

    /// A uniform whose value comes per vertex, and where it lies in the vertex data.
    struct VertexUniform {
        std::string name;
        /// 1 (float), 4 (vec4) or 16 (mat4, four slots one column each).
        int floats = 0;
        GLuint slot = 0;
        /// Floats before it in a vertex's values.
        int offset = 0;
    };

    /// A program from its two stages' sources; compiled now when GL is there, and null if
    /// that fails (the driver's log is written to the engine log).
    static Program* createWithSource(const std::string& vertexSource,
                                     const std::string& fragmentSource);
    /// The same with vertex uniforms, each given by name and float count (1, 4 or 16); null
    /// also when a count is another or the slots run out.
    static Program* createWithSource(
        const std::string& vertexSource, const std::string& fragmentSource,
        const std::vector<std::pair<std::string, int>>& vertexUniforms);
    /// A program compiled at its first use rather than now, for one the first frames may
    /// not need: compiling costs a software renderer milliseconds of the game's start. If it
    /// then fails to build it draws nothing (logged once).
    static Program* createToBuildOnUse(const std::string& vertexSource,
                                       const std::string& fragmentSource);
    ~Program() override;

    /// The vertex stage of the default sprite program: position through u_PMatrix only,
    /// colour and texture coordinate passed on as v_fragmentColor and v_texCoord.
    static const char* getDefaultVertexSource();
    /// The fragment stage of the default sprite program: texture times vertex colour.
    static const char* getDefaultFragmentSource();
    /// The stages of the plain sprite program: the default program's for quads that are all
    /// white at full opacity, where the colour changes nothing. A software renderer shades
    /// its pixels a third faster.
    static const char* getPlainVertexSource();
    static const char* getPlainFragmentSource();

    /// Makes the program current (building it first when needed). False when it cannot be
    /// built.
    bool use();
    /// The GL name (0 until built, or without GL).
    GLuint getName() const { return _name; }
    /// The location of uniform `name` (-1 when the program has none of that name or is not
    /// built).
    GLint getUniformLocation(const std::string& name);
    /// Whether the last build failed; the log says why.
    bool hasFailed() const { return _failed; }
    /// The sources the program is built from.
    const std::string& getVertexSource() const { return _vertexSource; }
    const std::string& getFragmentSource() const { return _fragmentSource; }
    /// The vertex uniforms, slots and offsets filled in, in the order given.
    const std::vector<VertexUniform>& getVertexUniforms() const { return _vertexUniforms; }
    /// Floats of vertex-uniform values every vertex carries (0 for a plain program).
    int getVertexUniformFloats() const { return _vertexUniformFloats; }
    /// Whether `name` is one of the vertex uniforms.
    bool isVertexUniform(const std::string& name) const;

    /// Forgets the GL object (the context is gone) or deletes it (the context lives); the
    /// next use builds it again.
    void releaseGLProgram();
    /// Every program alive now (for rebuilding after a context loss).
    static const std::vector<Program*>& getLivePrograms();

  private:
    Program(const std::string& vertexSource, const std::string& fragmentSource);
    bool build();

    std::string _vertexSource;
    std::string _fragmentSource;
    std::vector<VertexUniform> _vertexUniforms;
    int _vertexUniformFloats = 0;
    GLuint _name = 0;
    std::uint64_t _generation = 0;
    bool _failed = false;
    std::unordered_map<std::string, GLint> _uniformLocations;
};

}  // namespace engine
