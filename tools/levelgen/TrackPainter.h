#pragma once

#include <vector>

#include "engine/math/Vec2.h"

namespace levels {

/// Draws a path set's picture: one 720 × 1280 picture, transparent but for the tracks. Each
/// path is a rimmed groove the balls roll in, with a portal where they come in and a hole at
/// its end; later paths pass over earlier ones where they cross.
class TrackPainter {
  public:
    /// The picture covers the ball layer: 720 × 1280, one pixel a design unit.
    static constexpr int kWidth = 720;
    /// See `kWidth`.
    static constexpr int kHeight = 1280;

    /// The picture of `paths` (field points, y up) as PNG bytes: 8-bit RGBA, straight alpha.
    static std::vector<unsigned char> png(const std::vector<std::vector<engine::Vec2>>& paths);
};

}  // namespace levels
