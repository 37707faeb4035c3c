#pragma once

// How a node draws:
//   Override `void draw(Renderer& renderer, const AffineTransform& world)` (engine/scene/
//   Node.h). `world` maps the node's own space (origin at its content's bottom-left) to
//   world design units. For each rectangle, fill a Quad (engine/render/Quad.h) with corners
//   in WORLD coordinates (Renderer::makeQuad does the usual local rectangle -> world quad),
//   a straight-alpha vertex colour (the node's getDisplayedColor() and getDisplayedOpacity()
//   multiplied in) and texture coordinates, then call
//       renderer.drawQuad(quad, texture, programState, blend);
//   texture null = the renderer's 1 x 1 white texture (plain colour); programState null = the
//   default sprite program (texture x vertex colour); blend normally
//   BlendFunc::ALPHA_NON_PREMULTIPLIED. Consecutive quads with the same texture, program
//   state values and blend become one draw call, so submit a node's quads together. Never
//   call GL from a node: the batch would be drawn out of order. Default-program quads are
//   drawn the cheapest way that gives the same pixels: blending off for an opaque texture
//   at full opacity, nearest sampling where every pixel falls on a texel's centre, and the
//   plain program (texture only) where every quad of the draw is white at full opacity.
//   Textures: TextureCache::getInstance().addImage("path.png") (sizes known even headless).
//   A custom program: Program::createWithSource(vs, fs) (see Program.h for the attribute
//   and uniform names), shared through ProgramCache, one ProgramState per node for its
//   uniform values. A value every node has its own of (a rotation, a colour) is best made a
//   vertex uniform of the program (Program.h): it then travels in the quad's vertices, and
//   such nodes still share one draw call.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Math3D.h"
#include "engine/math/Rect.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/FrameFacts.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneWalk.h"

namespace engine {

class LetterboxBars;
class Node;
class QuadBatch;

/// Draws scene graphs with OpenGL ES 2.0 through one sprite batcher. Needs a current GL
/// context (engine::gl loaded by the view) for its whole life.
class Renderer {
  public:
    /// The custom event dispatched after every texture and program was rebuilt on a new
    /// context.
    static constexpr const char* kEventRendererRecreated = "event_renderer_recreated";

    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Where the facts of each frame come from (the surface's owner sets it); without them
    /// a frame keeps the projection it has and draws no letterbox bars.
    void setFrameSource(std::function<std::optional<FrameFacts>()> source);
    /// The facts of the surface now, if there is one.
    std::optional<FrameFacts> getFrameFacts() const;

    /// One frame: fits the projection to the frame's facts (visible design area onto the
    /// viewport), clears, draws `scene` and everything under it, records the frame's
    /// statistics, and fills the bars a letterboxed viewport leaves (LetterboxBars).
    virtual void render(Node& scene);
    /// Draws `root` and its subtree into the frame being drawn, with a walk of its own (a
    /// transition draws its two scenes this way).
    void drawScene(Node& root);

    /// Queues one quad (see the top of this file); flushes first when it cannot join the
    /// batch.
    void drawQuad(const Quad& quad, Texture2D* texture, ProgramState* programState,
                  const BlendFunc& blend);
    /// Queues `count` quads that share texture, program state and blend.
    void drawQuads(const Quad* quads, std::size_t count, Texture2D* texture,
                   ProgramState* programState, const BlendFunc& blend);
    /// Draws what is queued.
    void flush();
    /// Draws what is queued, then takes quads in pixels of a `width` x `height` surface (the
    /// bound one, from its bottom-left corner) until the next frame begins.
    void drawInPixels(float width, float height);

    /// The quad of the local rectangle `rect` (design units, bottom-left origin) under
    /// `world`, with texture rectangle `uv` (0..1, top-left origin: origin = (u, v) of the
    /// top-left corner) and one colour at every corner.
    static Quad makeQuad(const AffineTransform& world, const Rect& rect, const Rect& uv,
                         Color4B color);
    /// A node's displayed colour and opacity as a vertex colour.
    static Color4B vertexColor(const Color3B& color, std::uint8_t opacity);

    /// The 1 x 1 white texture plain-colour quads use.
    Texture2D* getWhiteTexture() const { return _white.get(); }
    /// The state of the default sprite program without uniforms of its own.
    ProgramState* getDefaultProgramState() const { return _defaultState.get(); }
    /// Design units -> clip space for the frame being drawn.
    const Mat4& getProjection() const { return _projection; }
    /// The colour the frame is cleared to (black by default).
    void setClearColor(const Color4F& color) { _clearColor = color; }

    /// Draw calls and quads of the last finished frame (the statistics overlay shows them).
    unsigned getDrawCalls() const { return _lastDrawCalls; }
    unsigned getQuadCount() const { return _lastQuads; }
    /// Replaces what draws the statistics after each frame's scene while the frame's
    /// display-stats switch is on; its quads are not counted. An empty function puts the
    /// default StatsOverlay back.
    void setStatsOverlay(std::function<void(Renderer&)> overlay);
    /// Records every draw call of the next `render` (the statistics overlay apart) into
    /// `capture`, cleared first; then recording stops. Costs nothing in other frames.
    void captureNextFrame(FrameCapture& capture);

    /// The entries of the walk being drawn now (the innermost drawScene), in draw order; empty
    /// outside drawing.
    const std::vector<WalkEntry>& getCurrentWalk() const;
    /// From now until stopMeasuring, quads are not drawn: the world-space bounding box of each
    /// is appended to `boxes` instead (to learn where some nodes would draw).
    void startMeasuring(std::vector<Rect>& boxes);
    void stopMeasuring() { _measured = nullptr; }

    /// Draws, of the nodes under `root`, only `nodes` (each alone, not its children, where and
    /// as the frame's walk would draw it) onto a cleared frame, and reads the frame back as a
    /// picture of the viewport's pixel size, held by GL alone (Texture2D::Keep::Nothing: a new
    /// context needs it drawn again). The frame is cleared again when the next one begins.
    /// Null without GL. Call it between frames, not from a node's draw.
    RefPtr<Texture2D> drawPicture(Node& root, std::initializer_list<const Node*> nodes);

    /// Quads one draw call holds at most.
    static constexpr std::size_t kMaxQuadsPerBatch = 4096;

    /// Rebuilds every GL object (the batch buffers, every live texture and program) on the
    /// current context, then calls the function given to `setOnRecreated` (the director
    /// dispatches `kEventRendererRecreated` there). A view calls it after its
    /// context was lost and a new one made current; called on a live context (a debug key, a
    /// test) it deletes the old objects first, which forces the same rebuild.
    void recreateContext();
    /// What runs after every rebuild by `recreateContext`.
    void setOnRecreated(std::function<void()> onRecreated) {
        _onRecreated = std::move(onRecreated);
    }

  private:
    void beginFrame(const std::optional<FrameFacts>& frame);
    void drawEntries(const std::vector<WalkEntry>& entries);

    std::unique_ptr<QuadBatch> _batch;
    RefPtr<Texture2D> _white;
    RefPtr<ProgramState> _defaultState;
    RefPtr<ProgramState> _plainState;
    Mat4 _projection{1.0f};
    Vec2 _pixelsPerUnit{1, 1};
    Color4F _clearColor{0, 0, 0, 1};
    // One list per nesting level of drawScene (a deque: deeper levels must not move the
    // list being walked), kept between frames to avoid allocation.
    std::deque<std::vector<WalkEntry>> _walks;
    std::size_t _walkDepth = 0;
    std::vector<Rect>* _measured = nullptr;
    std::function<void(Renderer&)> _overlay;
    std::function<std::optional<FrameFacts>()> _frameSource;
    std::function<void()> _onRecreated;
    std::unique_ptr<LetterboxBars> _letterbox;
    unsigned _lastDrawCalls = 0;
    unsigned _lastQuads = 0;
    FrameCapture* _captureNext = nullptr;
};

}  // namespace engine
