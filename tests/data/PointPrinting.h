#pragma once

#include <ostream>

#include "engine/math/Vec2.h"

namespace engine {

/// Shows points as "(x, y)" in failure messages.
inline void PrintTo(const Vec2& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

}  // namespace engine
