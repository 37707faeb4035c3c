#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec2.h"

namespace levels {

/// The points of several paths in square buckets, to find the points near a place without
/// looking at every point.
class PointGrid {
  public:
    /// Which point of which path.
    struct Entry {
        /// The path, from 0.
        int path = 0;
        /// The point's index in it.
        int index = 0;
    };

    /// A grid whose buckets are `cell` units wide; queries reach at most that far.
    explicit PointGrid(float cell);

    /// Adds every point of `points` as path `path`.
    void add(int path, const std::vector<engine::Vec2>& points);
    /// Calls `visit` for every added point closer than `radius` (at most the cell size) to
    /// `at`, with that point's entry and distance; stops when `visit` returns false.
    void near(engine::Vec2 at, float radius,
              const std::function<bool(const Entry&, float)>& visit) const;

  private:
    std::int64_t key(int cx, int cy) const;
    int cellOf(float v) const;

    float _cell;
    std::unordered_map<std::int64_t, std::vector<Entry>> _buckets;
    std::vector<const std::vector<engine::Vec2>*> _paths;
};

}  // namespace levels
