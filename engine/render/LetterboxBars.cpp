/*
 * Fills the parts of the surface outside the viewport with a shrunken, dimmed copy of the frame
 * just drawn. draw copies the viewport into a texture, halves it through a chain of smaller
 * textures, and stretches the last one over the bars. prepare keeps those textures and the
 * framebuffer between calls, and remakes them when the viewport size or the GL context changes. A
 * current context is needed, with the finished frame in the bound framebuffer.
 */
#include "engine/render/LetterboxBars.h"

#include <algorithm>

#include "engine/render/GL.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// A texture of `width` x `height` pixels that GL fills by copying or drawing.
RefPtr<Texture2D> blankTexture(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    return RefPtr<Texture2D>(
        Texture2D::createWithRGBA(pixels.data(), width, height, Texture2D::Keep::Nothing));
}

// What GL copied or drew has its bottom row first: texture coordinates upside down.
Rect upright(float u0, float t0, float u1, float t1) {
    // The negative height makes t run downwards: the full texture becomes {0, 1, 1, -1}.
    return {u0, t1, u1 - u0, t0 - t1};
}

}  // namespace

LetterboxBars::LetterboxBars() = default;

LetterboxBars::~LetterboxBars() {
    if (_framebuffer && _generation == gl::generation() && gl::isAvailable())
        gl::DeleteFramebuffers(1, &_framebuffer);
}

bool LetterboxBars::prepare(int width, int height) {
    // The null test comes before getName, so the first call, with no copy yet, is safe to
    // evaluate.
    bool lost = _generation != gl::generation() || !_copy || _copy->getName() == 0;
    for (const RefPtr<Texture2D>& half : _halves)
        lost = lost || half->getName() == 0;
    if (!lost && _copy->getPixelsWide() == width && _copy->getPixelsHigh() == height) return true;
    if (_generation != gl::generation()) {
        // The old name belongs to a lost context, so it is dropped without a delete and a new one
        // is generated below.
        _framebuffer = 0;
        _generation = gl::generation();
    }
    if (_framebuffer == 0) gl::GenFramebuffers(1, &_framebuffer);
    _copy = blankTexture(width, height);
    _halves.clear();
    // 608x1080 is followed by 304x540, 152x270 and so on until both sides are within kSmallest;
    // the shorter side stops at 1. A viewport already that small gets no halves, and draw then
    // uses the copy itself.
    while (width > kSmallest || height > kSmallest) {
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        _halves.push_back(blankTexture(width, height));
    }
    return _framebuffer != 0 && _copy->getName() != 0;
}

void LetterboxBars::draw(Renderer& renderer, Size frame, const Rect& viewport) {
    const auto frameW = static_cast<int>(frame.width), frameH = static_cast<int>(frame.height);
    const auto x = static_cast<int>(viewport.origin.x), y = static_cast<int>(viewport.origin.y);
    const auto width = static_cast<int>(viewport.size.width);
    const auto height = static_cast<int>(viewport.size.height);
    if (x <= 0 && y <= 0 && width >= frameW && height >= frameH) return;
    // Quads still queued must reach GL before the copy, or they would be missing from it.
    renderer.flush();
    if (!prepare(width, height)) return;

    gl::ActiveTexture(GL_TEXTURE0);
    _copy->bind();
    gl::CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);

    // The surface's framebuffer need not be 0, so its binding is saved here and restored after the
    // halving.
    GLint surface = 0;
    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &surface);
    gl::BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    Texture2D* source = _copy.get();
    const Color4B white{255, 255, 255, 255};
    for (const RefPtr<Texture2D>& half : _halves) {
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                 half->getName(), 0);
        const auto w = static_cast<float>(half->getPixelsWide());
        const auto h = static_cast<float>(half->getPixelsHigh());
        renderer.drawInPixels(w, h);
        renderer.drawQuad(Renderer::makeQuad(AffineTransform::identity(), {0, 0, w, h},
                                             upright(0, 0, 1, 1), white),
                          source, nullptr, BlendFunc::DISABLE);
        // Must happen before the next pass attaches another texture, or this quad would land in
        // the wrong one.
        renderer.flush();
        source = half.get();
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(surface));

    // The copy scaled to cover the whole surface, centred; each bar shows its part of it.
    renderer.drawInPixels(frame.width, frame.height);
    // The larger ratio covers the surface where the viewport's fit uses the smaller: 608x1080 on
    // 1920x1080 gives about 3.158, so the copy spans 1920x3411 and overhangs top and bottom.
    const float cover =
        std::max(frame.width / viewport.size.width, frame.height / viewport.size.height);
    const float coverW = viewport.size.width * cover, coverH = viewport.size.height * cover;
    const float left = (frame.width - coverW) / 2, bottom = (frame.height - coverH) / 2;
    // Side bars take the full height and the others the full width. Where they overlap in a
    // corner, both draw the same part of the copy unblended, so the order does not matter.
    const Rect bars[] = {
        {0, 0, viewport.getMinX(), frame.height},
        {viewport.getMaxX(), 0, frame.width - viewport.getMaxX(), frame.height},
        {0, 0, frame.width, viewport.getMinY()},
        {0, viewport.getMaxY(), frame.width, frame.height - viewport.getMaxY()},
    };
    const Color4B dim{kDim, kDim, kDim, 255};
    for (const Rect& bar : bars) {
        if (bar.size.width <= 0 || bar.size.height <= 0) continue;
        // In that example the left bar, 656 wide, samples u from 0 to about 0.342 and the middle
        // third of the height.
        Rect uv = upright((bar.getMinX() - left) / coverW, (bar.getMinY() - bottom) / coverH,
                          (bar.getMaxX() - left) / coverW, (bar.getMaxY() - bottom) / coverH);
        renderer.drawQuad(Renderer::makeQuad(AffineTransform::identity(), bar, uv, dim), source,
                          nullptr, BlendFunc::DISABLE);
    }
    renderer.flush();
}

}  // namespace engine
