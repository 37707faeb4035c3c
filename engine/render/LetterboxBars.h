#pragma once

#include <cstdint>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Renderer;

/// Fills what a letterboxed frame leaves of the surface with a dimmed, blurred copy of the
/// frame itself, scaled to cover the surface, so that the bars carry the screen's own colours.
///
/// Cheap on a software renderer: the frame is copied once inside GL (no read-back), halved a
/// few times by drawing it at half size with smooth sampling (each pass averages 2 x 2 texels,
/// all passes together cost a third of the frame's pixels), and the bars are drawn from the
/// smallest copy, whose smooth magnification is the blur. No pixel is sampled more than once
/// per pass; a blur shader with many taps per bar pixel would cost far more.
class LetterboxBars {
  public:
    LetterboxBars();
    ~LetterboxBars();
    LetterboxBars(const LetterboxBars&) = delete;
    LetterboxBars& operator=(const LetterboxBars&) = delete;

    /// Draws the bars around `viewport` (pixels, origin bottom-left) on a surface of `frame`
    /// pixels, from what the frame being drawn shows inside it. Nothing when the viewport
    /// covers the surface. Leaves the renderer drawing in surface pixels.
    void draw(Renderer& renderer, Size frame, const Rect& viewport);

    /// Dims the frame's colours by this much (0 black, 255 unchanged).
    static constexpr std::uint8_t kDim = 96;
    /// Halving stops once the copy is no larger than this on either side.
    static constexpr int kSmallest = 64;

  private:
    bool prepare(int width, int height);

    RefPtr<Texture2D> _copy;
    std::vector<RefPtr<Texture2D>> _halves;
    GLuint _framebuffer = 0;
    std::uint64_t _generation = 0;
};

}  // namespace engine
