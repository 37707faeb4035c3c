#pragma once

#include <string>
#include <vector>

#include "PathSampler.h"
#include "engine/math/Vec2.h"

namespace levels {

/// The decoded text of one point file and the points the game reads back from it.
struct PointFile {
    /// The lines, joined by "\r\n", before encoding.
    std::string text;
    /// The points the game's reader makes of `text`.
    std::vector<engine::Vec2> points;
};

/// Writes sampled paths in the point-file form: a point line per sample, except along
/// axis-aligned stretches, which become one point line and one x or y run line.
class PointFileWriter {
  public:
    /// Point lines carry coordinates to this many decimals.
    static constexpr int kDecimals = 2;

    /// The point file of `samples`. Throws std::runtime_error if the game's own reader would
    /// not give back exactly the points listed in the result.
    static PointFile write(const std::vector<PathSample>& samples);
};

}  // namespace levels
