#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/render/FrameCapture.h"

/// The least a GL ES 2.0 program can do to draw a captured frame: its own programs built from
/// the same sources, the same textures, blends and uniform values, every vertex in one
/// buffer made up front, and one draw call per run of consecutive draws whose state is
/// equal. Needs the context the frame was captured in (it draws with its textures), and the
/// capture for its whole life.
class FrameReplay {
  public:
    explicit FrameReplay(const engine::FrameCapture& capture);
    ~FrameReplay();
    FrameReplay(const FrameReplay&) = delete;
    FrameReplay& operator=(const FrameReplay&) = delete;

    /// False when a program did not build or the frame holds too many quads.
    bool isValid() const { return _valid; }
    /// Clears to `clear` and draws the frame into a `width` x `height` viewport.
    void draw(int width, int height, const engine::Color4F& clear) const;
    /// Draw calls `draw` makes.
    std::size_t drawCalls() const { return _runs.size(); }

  private:
    struct Built {
        const engine::Program* source;
        GLuint name;
        GLint projection;
        GLint sampler;
    };
    struct Run {
        std::size_t builtIndex;
        const engine::FrameCapture::Draw* state;
        std::size_t firstQuad;
        std::size_t quads;
        // Locations looked up once, beside the values they take.
        std::vector<std::pair<GLint, engine::ProgramState::Value>> uniforms;
    };

    std::size_t build(const engine::Program& program);
    void pointValues(const engine::Program& program) const;

    std::vector<Built> _programs;
    std::vector<Run> _runs;
    GLuint _vertexBuffer = 0;
    GLuint _valueBuffer = 0;
    GLuint _indexBuffer = 0;
    std::size_t _valueFloats = 0;
    bool _valid = true;
};
