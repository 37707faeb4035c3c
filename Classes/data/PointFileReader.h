#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"

/// Turns the decoded text of a point file into the point list of one path. The file's lines
/// are point lines ("x<TAB>y") and run lines ("x<number>", "y<number>") that add points one
/// design unit apart along a straight line from the last point.
class PointFileReader {
  public:
    /// Coordinates beyond this are not design positions; they also keep run lines short.
    static constexpr double kCoordinateLimit = 100000;
    /// The chains enter balls at point 1 and look at both neighbours of a ball's point.
    static constexpr std::size_t kMinPoints = 3;
    /// Far longer than any path of the play field; guards the memory run lines can claim.
    static constexpr std::size_t kMaxPoints = std::size_t{1} << 20;

    /// What one point file gave.
    struct Result {
        std::vector<engine::Vec2> points;  ///< the path, start first
        std::string fault;                 ///< why the path cannot be used; empty when it can
        int skippedLines = 0;              ///< lines that are neither a point nor a run after one
    };

    /// Reads `text` (already decoded). The first line must be a valid point line; later
    /// lines that are not valid are skipped.
    static Result read(std::string_view text);

  private:
    /// Adds the points of a run towards `target` along x (`alongX`) or y.
    static void addRun(std::vector<engine::Vec2>& points, bool alongX, double target);
};
