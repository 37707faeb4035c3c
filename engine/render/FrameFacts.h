#pragma once

#include "engine/math/Rect.h"

namespace engine {

/// What the renderer must know of the surface a frame goes to, handed down by whoever owns
/// the surface (the director, from its view).
struct FrameFacts {
    /// Where the visible frame is drawn on the surface, in whole pixels, origin bottom-left.
    Rect viewport;
    /// The visible design area the viewport shows.
    Size visibleSize;
    /// The surface in pixels (a letterboxed viewport leaves bars in it).
    Size frameSize;
    /// Whether the statistics overlay is drawn over the scene.
    bool displayStats = false;
};

}  // namespace engine
