#pragma once

#include <vector>

#include "PathShape.h"

namespace levels {

/// A point of a sampled path and the straight, axis-aligned piece it lies on (-1 for none):
/// consecutive samples on one such piece step by exactly one unit along x or y.
struct PathSample {
    /// Where the sample lies.
    Point point;
    /// The index of its axis-aligned line among the path's segments, or -1.
    int axisLine = -1;
};

/// Walks a path's pieces and takes a point every design unit along it, from the start. The
/// chains count distance in points, so the points must be evenly one unit apart.
class PathSampler {
  public:
    /// The samples of `shape`, the first at its start; the path ends at the last whole unit.
    static std::vector<PathSample> sample(const PathShape& shape);
};

}  // namespace levels
