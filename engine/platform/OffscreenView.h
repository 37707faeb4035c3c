#pragma once

#include "engine/platform/SdlWindowView.h"

namespace engine {

/// A view that needs no display: an SDL window of SDL's offscreen driver (EGL without a
/// surface on screen). Frames are only read back: screenshots and pixel tests.
class OffscreenView : public SdlWindowView {
  public:
    /// A drawing surface of `width` x `height` pixels. Check `isValid()`.
    OffscreenView(int width, int height);
};

}  // namespace engine
