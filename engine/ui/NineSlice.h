#pragma once

#include <vector>

#include "engine/math/Rect.h"

namespace engine {

/// One of the up to nine pieces of a stretched picture.
struct NineSlicePiece {
    /// The piece's rectangle in the picture, in pixels (origin top-left, y down).
    Rect source;
    /// Where it goes in the content box (origin bottom-left, y up).
    Rect dest;
};

/// The geometry of a picture stretched to a box by its cap insets: the corners keep their
/// size, the edges stretch along themselves, the centre both ways.
class NineSlice {
  public:
    /// The pieces of a picture of `picture` pixels stretched to `content`. `capInsets` is the
    /// picture's stretchable centre (origin top-left), clamped into the picture; an empty
    /// rectangle at the origin means the middle third both ways. When the box is narrower
    /// (lower) than the two caps together, the caps shrink in proportion and the centre
    /// goes. Pieces of no area are left out.
    static std::vector<NineSlicePiece> compute(Size picture, Rect capInsets, Size content);
};

}  // namespace engine
