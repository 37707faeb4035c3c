#pragma once

#include <cstddef>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/base/RefPtr.h"
#include "engine/math/Math3D.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Quad.h"

namespace engine {

/// The draw calls of one frame as the renderer sent them to GL, for replaying the frame
/// elsewhere (a benchmark's lower bound). Filled by Renderer::captureNextFrame.
struct FrameCapture {
    /// One draw call: indexed triangles, two per quad, over `vertices` (four a quad).
    struct Draw {
        RefPtr<Program> program;
        /// The uniform values uploaded with it (u_PMatrix and the sampler apart).
        std::vector<ProgramState::Uniform> uniforms;
        Mat4 projection{1.0f};
        GLuint texture = 0;
        /// GL_LINEAR or GL_NEAREST, as the texture was sampled.
        GLint filter = GL_LINEAR;
        /// BlendFunc::DISABLE: drawn with blending off.
        BlendFunc blend;
        std::vector<QuadVertex> vertices;
        /// The program's per-vertex values (Program::getVertexUniformFloats() a vertex).
        std::vector<float> vertexValues;
    };

    std::vector<Draw> draws;

    /// Quads in all draws.
    std::size_t quadCount() const {
        std::size_t quads = 0;
        for (const Draw& draw : draws)
            quads += draw.vertices.size() / 4;
        return quads;
    }
};

}  // namespace engine
