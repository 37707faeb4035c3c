/*
 * Turns a scene into batched draw calls. A frame sets up viewport, projection and clear, walks the
 * scene into a list of nodes with world transforms, and lets each node draw itself; their quads
 * come back through drawQuads, which picks the cheapest equivalent way to draw them and queues
 * them in the batch. Queued quads reach GL only on a flush, so code that changes the viewport,
 * reads pixels or takes counts must flush first. The same path also serves measuring, which
 * collects boxes without drawing, and pictures of chosen nodes.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/GL.h"
#include "engine/render/LetterboxBars.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/StatsOverlay.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Quads without a texture sample this pixel, so the default program gives them their plain vertex
// colour.
constexpr std::uint8_t kWhitePixel[4] = {255, 255, 255, 255};

// In pixels or texels: float rounding such as 99.9996 for 100 still counts as whole.
constexpr float kPixelTolerance = 1e-3f;

bool whole(float value) {
    return std::abs(value - std::round(value)) < kPixelTolerance;
}

// Lengths are compared without sign so that mirrored quads pass: x from 10 to 74 and u from 64 to
// 0 are both 64 long.
bool sameLength(float a0, float a1, float b0, float b1) {
    return std::abs(std::abs(a1 - a0) - std::abs(b1 - b0)) < kPixelTolerance;
}

// Whether every pixel the quad covers samples a texel's centre in a `width` x `height`
// texture: an unturned rectangle on whole pixels showing as many whole texels as it covers
// pixels (mirrored or not), `scale` pixels a design unit. Smooth and nearest sampling then
// read the same colour.
bool samplesTexelCentres(const Quad& quad, float width, float height, Vec2 scale) {
    const auto& c = quad.corners;
    bool rectangle = c[0].position.y == c[1].position.y && c[1].position.x == c[2].position.x &&
                     c[2].position.y == c[3].position.y && c[3].position.x == c[0].position.x &&
                     c[0].uv.y == c[1].uv.y && c[1].uv.x == c[2].uv.x && c[2].uv.y == c[3].uv.y &&
                     c[3].uv.x == c[0].uv.x;
    // Past this check, corners 0 and 2 alone describe the rectangle and its texture area.
    if (!rectangle) return false;
    const float x0 = c[0].position.x * scale.x, x1 = c[2].position.x * scale.x;
    const float y0 = c[0].position.y * scale.y, y1 = c[2].position.y * scale.y;
    const float u0 = c[0].uv.x * width, u1 = c[2].uv.x * width;
    const float v0 = c[0].uv.y * height, v1 = c[2].uv.y * height;
    // Whole edges and equal lengths put pixel centres on texel centres: with x0 = 10 and u0 = 0,
    // the pixel centre 10.5 reads u = 0.5. At twice the size, centres would fall at quarter texels
    // and smooth sampling would blend neighbours.
    return whole(x0) && whole(x1) && whole(y0) && whole(y1) && whole(u0) && whole(u1) &&
           whole(v0) && whole(v1) && sameLength(x0, x1, u0, u1) && sameLength(y0, y1, v0, v1);
}

}  // namespace

Renderer::Renderer()
    : _batch(std::make_unique<QuadBatch>(kMaxQuadsPerBatch)),
      _white(Texture2D::createWithRGBA(kWhitePixel, 1, 1)),
      _defaultState(ProgramState::create(
          ProgramCache::getInstance().getProgram(ProgramCache::kDefaultSprite))),
      _plainState(
          ProgramState::create(ProgramCache::getInstance().getProgram(ProgramCache::kPlainSprite))),
      _overlay(StatsOverlay()),
      _letterbox(std::make_unique<LetterboxBars>()) {}

Renderer::~Renderer() = default;

void Renderer::setFrameSource(std::function<std::optional<FrameFacts>()> source) {
    _frameSource = std::move(source);
}

std::optional<FrameFacts> Renderer::getFrameFacts() const {
    return _frameSource ? _frameSource() : std::nullopt;
}

// Without frame facts the viewport, projection and scale of the previous setup stay in force.
void Renderer::beginFrame(const std::optional<FrameFacts>& frame) {
    if (frame) {
        const Rect viewport = frame->viewport;
        const Size visible = frame->visibleSize;
        gl::Viewport(static_cast<GLint>(viewport.origin.x), static_cast<GLint>(viewport.origin.y),
                     static_cast<GLsizei>(viewport.size.width),
                     static_cast<GLsizei>(viewport.size.height));
        _projection = glm::ortho(0.0f, visible.width, 0.0f, visible.height, -1.0f, 1.0f);
        // A viewport 1920 pixels wide showing 960 design units gives 2 pixels a unit;
        // samplesTexelCentres needs this to work in real pixels.
        _pixelsPerUnit = {viewport.size.width / visible.width,
                          viewport.size.height / visible.height};
    }
    _batch->setProjection(_projection);
    // Follows setProjection, which may flush older quads; their draws must not count towards this
    // frame.
    _batch->resetCounters();
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::ClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    // Clearing is not limited by the viewport, so the area around it is cleared too.
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::render(Node& scene) {
    const std::optional<FrameFacts> frame = getFrameFacts();
    beginFrame(frame);
    _batch->setCapture(_captureNext);
    drawScene(scene);
    // Counting and capturing happen as a batch is drawn, so the last batch must go out before the
    // capture is detached and the counts are read.
    flush();
    _batch->setCapture(nullptr);
    _captureNext = nullptr;
    // Taken before the overlay and the bars draw, so the figures cover the scene alone.
    _lastDrawCalls = _batch->getDrawCalls();
    _lastQuads = _batch->getQuads();
    if (_overlay && frame && frame->displayStats) {
        _overlay(*this);
        flush();
    }
    if (frame) _letterbox->draw(*this, frame->frameSize, frame->viewport);
}

// Switches to one unit a pixel from the framebuffer's bottom-left corner. What is queued was
// placed for the old viewport, so it is drawn first. The next beginFrame with frame facts sets the
// scene's mapping again.
void Renderer::drawInPixels(float width, float height) {
    flush();
    gl::Viewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    _projection = glm::ortho(0.0f, width, 0.0f, height, -1.0f, 1.0f);
    _pixelsPerUnit = {1, 1};
    _batch->setProjection(_projection);
}

void Renderer::drawScene(Node& root) {
    // A node's draw may call drawScene again. Each nesting level has its own list, so the inner
    // walk does not overwrite the one being looped over; references into _walks must stay valid
    // while it grows.
    if (_walks.size() <= _walkDepth) _walks.emplace_back();
    std::vector<WalkEntry>& entries = _walks[_walkDepth];
    walkScene(root, true, entries);
    // Raised only after the walk is complete, so getCurrentWalk gives nodes a finished list while
    // they draw.
    ++_walkDepth;
    for (const WalkEntry& entry : entries)
        entry.node->draw(*this, entry.world);
    --_walkDepth;
}

void Renderer::drawQuad(const Quad& quad, Texture2D* texture, ProgramState* programState,
                        const BlendFunc& blend) {
    drawQuads(&quad, 1, texture, programState, blend);
}

void Renderer::drawQuads(const Quad* quads, std::size_t count, Texture2D* texture,
                         ProgramState* programState, const BlendFunc& blend) {
    // While measuring, each quad adds its upright bounding box and nothing is queued. All four
    // corners are compared because a turned or mirrored quad need not have its lowest x at corner
    // 0.
    if (_measured) {
        for (std::size_t q = 0; q < count; ++q) {
            const auto& c = quads[q].corners;
            float left = c[0].position.x, right = left, bottom = c[0].position.y, top = bottom;
            for (const QuadVertex& corner : c) {
                left = std::min(left, corner.position.x);
                right = std::max(right, corner.position.x);
                bottom = std::min(bottom, corner.position.y);
                top = std::max(top, corner.position.y);
            }
            _measured->emplace_back(left, bottom, right - left, top - bottom);
        }
        return;
    }
    if (!texture) texture = _white.get();
    if (!programState) programState = _defaultState.get();
    // What the default program draws is known: the texel times the vertex colour. A custom
    // program may sample anywhere and make any alpha, so it keeps what it asked for.
    if (programState->getProgram() != _defaultState->getProgram()) {
        // Smooth sampling, the caller's blend and no plain state: none of the shortcuts below is
        // proven for a custom program.
        _batch->add(quads, count, texture, false, programState, blend);
        return;
    }
    const float width = static_cast<float>(texture->getPixelsWide());
    const float height = static_cast<float>(texture->getPixelsHigh());
    // One texel under clamping reads the same however it is sampled.
    const bool oneTexel = width == 1 && height == 1;
    bool exactTexels = true;
    // An opaque texel under full opacity replaces the pixel whether blended or not.
    bool opaque = texture->isOpaque() && (blend == BlendFunc::ALPHA_NON_PREMULTIPLIED ||
                                          blend == BlendFunc::ALPHA_PREMULTIPLIED);
    // Times a white vertex colour (exactly 1.0) a texel stays what it is.
    bool white = _plainState->getProgram() != nullptr;
    // Each flag can only go from true to false, so the loop ends early once all three are lost.
    // They describe the whole call: one corner at alpha 254 keeps blending on for all its quads.
    for (std::size_t q = 0; q < count && (opaque || exactTexels || white); ++q) {
        for (const QuadVertex& corner : quads[q].corners) {
            opaque = opaque && corner.color.a == 255;
            white = white && corner.color == Color4B{255, 255, 255, 255};
        }
        exactTexels = exactTexels &&
                      (oneTexel || samplesTexelCentres(quads[q], width, height, _pixelsPerUnit));
    }
    // Blend decides which quads share a draw, so switching it off can split a batch. The sampling
    // and plain-state hints do not split one; the batch drops them when a quad lacks them.
    _batch->add(quads, count, texture, exactTexels, programState,
                opaque ? BlendFunc::DISABLE : blend, white ? _plainState.get() : nullptr);
}

void Renderer::flush() {
    _batch->flush();
}

const std::vector<WalkEntry>& Renderer::getCurrentWalk() const {
    static const std::vector<WalkEntry> none;
    // Depth 1 is the outermost walk, stored at index 0. Outside drawScene callers get a shared
    // empty list.
    return _walkDepth > 0 ? _walks[_walkDepth - 1] : none;
}

// Only the address is kept, so the vector must outlive the measuring. Quads queued earlier are
// still drawn.
void Renderer::startMeasuring(std::vector<Rect>& boxes) {
    flush();
    _measured = &boxes;
}

// Draws the listed nodes into the current framebuffer, clearing it first, and copies the viewport
// area into a texture. The whole scene is walked so that the nodes keep their world transforms and
// walk order, whatever order the list has.
RefPtr<Texture2D> Renderer::drawPicture(Node& root, std::initializer_list<const Node*> nodes) {
    const std::optional<FrameFacts> frame = getFrameFacts();
    if (!frame || !gl::isAvailable()) return nullptr;
    const Rect viewport = frame->viewport;
    const auto width = static_cast<int>(viewport.size.width);
    const auto height = static_cast<int>(viewport.size.height);
    if (width <= 0 || height <= 0) return nullptr;
    beginFrame(frame);
    std::vector<WalkEntry> entries;
    walkScene(root, true, entries);
    for (const WalkEntry& entry : entries)
        if (std::find(nodes.begin(), nodes.end(), entry.node) != nodes.end())
            entry.node->draw(*this, entry.world);
    // Quads still waiting in the batch would be missing from the pixels read back.
    flush();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> rows(rowBytes * height);
    // Rows are then packed without padding, matching rowBytes.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(static_cast<GLint>(viewport.origin.x), static_cast<GLint>(viewport.origin.y),
                   width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads the bottom row first; a texture's rows run from the top.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rows.begin() + static_cast<std::ptrdiff_t>(rowBytes * y),
                         rows.begin() + static_cast<std::ptrdiff_t>(rowBytes * (y + 1)),
                         rows.begin() + static_cast<std::ptrdiff_t>(rowBytes * (height - 1 - y)));
    return RefPtr<Texture2D>(
        Texture2D::createWithRGBA(rows.data(), width, height, Texture2D::Keep::Nothing));
}

void Renderer::captureNextFrame(FrameCapture& capture) {
    // Emptied at the request, not at the draw. The next render fills it and then forgets the
    // pointer, so it must live until then.
    capture.draws.clear();
    _captureNext = &capture;
}

Quad Renderer::makeQuad(const AffineTransform& world, const Rect& rect, const Rect& uv,
                        Color4B color) {
    float u0 = uv.getMinX(), u1 = uv.getMaxX();
    // uv's origin is its top-left: the top of the rectangle takes the smaller v.
    float vTop = uv.getMinY(), vBottom = uv.getMaxY();
    // Corner order follows Quad. With uv from (0, 0) to (0.5, 1), the bottom-left corner gets (0,
    // 1) and the top-right (0.5, 0).
    return {{{
        {world.apply({rect.getMinX(), rect.getMinY()}), color, {u0, vBottom}},
        {world.apply({rect.getMaxX(), rect.getMinY()}), color, {u1, vBottom}},
        {world.apply({rect.getMaxX(), rect.getMaxY()}), color, {u1, vTop}},
        {world.apply({rect.getMinX(), rect.getMaxY()}), color, {u0, vTop}},
    }}};
}

Color4B Renderer::vertexColor(const Color3B& color, std::uint8_t opacity) {
    // The colour is not multiplied by opacity, as vertices carry straight alpha.
    return {color.r, color.g, color.b, opacity};
}

void Renderer::setStatsOverlay(std::function<void(Renderer&)> overlay) {
    // An empty function brings back the built-in overlay.
    _overlay = overlay ? std::move(overlay) : StatsOverlay();
}

void Renderer::recreateContext() {
    // Queued quads are dropped, since drawing them would use GL objects about to be released.
    _batch->discard();
    for (Texture2D* texture : Texture2D::getLiveTextures())
        texture->releaseGLTexture();
    // Textures and programs all let go of their old GL objects before any is made again, so old
    // and new names do not mix.
    for (Program* program : Program::getLivePrograms())
        program->releaseGLProgram();
    _batch->recreateBuffers();
    // Everything is rebuilt now rather than on first use, so that the first frame after the
    // event costs no more than any other.
    for (Texture2D* texture : Texture2D::getLiveTextures())
        texture->getName();
    // Making a program current also builds it. Which one stays current does not matter, as each
    // state's apply selects its own.
    for (Program* program : Program::getLivePrograms())
        program->use();
    // Called last, when textures, programs and buffers have been through their rebuild.
    if (_onRecreated) _onRecreated();
}

}  // namespace engine
