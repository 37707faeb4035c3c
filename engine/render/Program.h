#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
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
/// The program keeps its sources, so it can be rebuilt after the GL context was lost. It is
/// compiled on first use when GL is there (headless runs never compile).
class Program : public Ref {
  public:
    /// Fixed attribute slots, bound before linking.
    enum Attribute : GLuint { POSITION = 0, TEX_COORD = 1, COLOR = 2 };

    /// A program from its two stages' sources; compiled now when GL is there, and null if
    /// that fails (the driver's log is written to the engine log).
    static Program* createWithSource(const std::string& vertexSource,
                                     const std::string& fragmentSource);
    ~Program() override;

    /// The vertex stage of the default sprite program: position through u_PMatrix only,
    /// colour and texture coordinate passed on as v_fragmentColor and v_texCoord.
    static const char* getDefaultVertexSource();
    /// The fragment stage of the default sprite program: texture times vertex colour.
    static const char* getDefaultFragmentSource();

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

    /// Forgets the GL object (the context is gone) or deletes it (the context lives); the
    /// next use builds it again.
    void releaseGLProgram();
    /// Every program alive now (for rebuilding after a context loss).
    static const std::vector<Program*>& getLivePrograms();

  private:
    Program() = default;
    bool build();

    std::string _vertexSource;
    std::string _fragmentSource;
    GLuint _name = 0;
    std::uint64_t _generation = 0;
    bool _failed = false;
    std::unordered_map<std::string, GLint> _uniformLocations;
};

}  // namespace engine
