#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/base/RefPtr.h"
#include "engine/math/Math3D.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// The renderer's sprite batcher: consecutive quads that share texture, program state values
/// and blend go out in one draw call; a change of any of them, or a full buffer, flushes. A
/// draw samples nearest only when all its quads allow it, and is drawn with the plain state
/// offered with its quads only when all of them were offered one. BlendFunc::DISABLE turns
/// GL blending off for its draws.
/// Values of a program's vertex uniforms go into a second vertex array, quad by quad, so
/// they do not flush. Its memory is allocated once (the second array on first need).
class QuadBatch {
  public:
    /// Makes the GL index buffer for `capacity` quads (at most 16384: 16-bit indices).
    explicit QuadBatch(std::size_t capacity);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    /// Queues `count` quads drawn with `texture` (sampled with its filterFor(exactTexels)),
    /// `state` and `blend` (none may be null). `plainState`, when not null, draws the same
    /// pixels as `state` for these quads more cheaply; it is what the draw uses if every quad
    /// in it came with one.
    void add(const Quad* quads, std::size_t count, Texture2D* texture, bool exactTexels,
             ProgramState* state, const BlendFunc& blend, ProgramState* plainState = nullptr);
    /// The u_PMatrix of the quads queued from now on (what is queued is drawn first).
    void setProjection(const Mat4& projection);
    /// Draws what is queued.
    void flush();
    /// Drops what is queued without drawing it.
    void discard();

    /// Draw calls and quads since the last `resetCounters`.
    unsigned getDrawCalls() const { return _drawCalls; }
    unsigned getQuads() const { return _quadsDrawn; }
    void resetCounters();

    /// Makes the GL buffers again (deleting the old ones when their context still lives).
    void recreateBuffers();

    /// Records every draw call into `capture` from now on; null stops.
    void setCapture(FrameCapture* capture) { _capture = capture; }

  private:
    bool joins(Texture2D* texture, ProgramState* state, const BlendFunc& blend) const;
    void deleteBuffers();
    // Points the program's vertex-uniform slots at the pending values.
    void pointAtVertexValues(const Program& program);
    void record(std::size_t count, const ProgramState& state);

    std::size_t _capacity;
    std::vector<QuadVertex> _vertices;
    // Vertex-uniform values of the pending quads, the state's program's floats per vertex.
    std::vector<float> _values;
    std::size_t _pending = 0;
    RefPtr<Texture2D> _texture;
    bool _exactTexels = false;
    RefPtr<ProgramState> _state;
    RefPtr<ProgramState> _plainState;
    BlendFunc _blend;
    Mat4 _projection{1.0f};
    GLuint _indexBuffer = 0;
    FrameCapture* _capture = nullptr;
    std::uint64_t _generation = 0;
    unsigned _drawCalls = 0;
    unsigned _quadsDrawn = 0;
};

}  // namespace engine
