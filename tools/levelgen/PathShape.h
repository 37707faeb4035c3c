#pragma once

#include <array>
#include <string>
#include <vector>

namespace levels {

/// A point of a path's design in field units: x to the right, y upwards, the field 720 × 1280.
struct Point {
    /// Across, from the left.
    double x = 0;
    /// Up, from the bottom.
    double y = 0;
};

/// One piece of a path as it is designed; every piece starts where the one before it ends,
/// heading the way that one ended.
struct Segment {
    /// A straight line, a circular arc, a spiral or a cubic Bezier curve.
    enum class Kind { Line, Arc, Spiral, Bezier };
    /// Which of them this piece is.
    Kind kind = Kind::Line;
    /// Line: how far it runs straight ahead.
    double length = 0;
    /// Arc: its radius. Spiral: the radius of the turn where it starts.
    double radius = 0;
    /// Spiral: the radius where it ends; the radius changes evenly with the angle turned.
    double endRadius = 0;
    /// Arc and spiral: the degrees turned, positive to the left (counter-clockwise).
    double turn = 0;
    /// Bezier: the two control points and the end point.
    std::array<Point, 3> controls{};
};

/// One path: where the balls come in, which way they start rolling, and its pieces; or, when
/// `pointFile` is set, the points as a point file lists them.
struct PathShape {
    /// Where the balls come in.
    Point start;
    /// Degrees: 0 rolls towards +x, 90 upwards.
    double heading = 0;
    /// The pieces, in order.
    std::vector<Segment> segments;
    /// The point file's name, relative to the path set's folder; "" for a path of pieces.
    std::string pointFile;
    /// That file's text, as read by whoever reads the set's folder.
    std::string pointText;
};

}  // namespace levels
