#pragma once

#include <array>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

/// One corner of a quad: world position in design units, colour (straight alpha) and
/// texture coordinate (0..1, v = 0 at the picture's top row).
struct QuadVertex {
    Vec2 position;
    Color4B color;
    Vec2 uv;
};

/// A textured, coloured rectangle (any four corners): bottom-left, bottom-right, top-right,
/// top-left, drawn as two triangles.
struct Quad {
    std::array<QuadVertex, 4> corners;
};

}  // namespace engine
