#include "PathSampler.h"

#include <cmath>
#include <numbers>

namespace levels {
namespace {

// Curves are followed as polylines this fine, so that their chords stay within a
// thousandth of a unit of the curve.
constexpr double kFineStep = 0.05;

struct Piece {
    std::vector<Point> polyline;
    int axisLine = -1;
};

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

Point direction(double heading) {
    return {std::cos(radians(heading)), std::sin(radians(heading))};
}

// A heading that is a whole multiple of 90 degrees, as a quarter-turn count 0 to 3, or -1.
int quarterTurns(double heading) {
    double quarters = heading / 90;
    double whole = std::round(quarters);
    if (std::fabs(quarters - whole) > 1e-9) return -1;
    return static_cast<int>(((static_cast<long long>(whole) % 4) + 4) % 4);
}

Piece line(Point& at, double heading, double length, int index) {
    static constexpr Point kAxes[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    int quarters = quarterTurns(heading);
    // Axis-aligned lines step along one coordinate only, so the point file can write them as
    // runs; any other line is written point by point.
    Point d = quarters >= 0 ? kAxes[quarters] : direction(heading);
    Point end{at.x + d.x * length, at.y + d.y * length};
    Piece piece{{at, end}, quarters >= 0 ? index : -1};
    at = end;
    return piece;
}

// An arc (equal radii) or a spiral whose radius changes evenly with the angle turned: its
// centre of turning stays put, so each full turn moves it 2π times the radius change per
// radian closer in or farther out.
Piece turning(Point& at, double& heading, double radius, double endRadius, double turn) {
    double sweep = radians(turn);
    int steps =
        static_cast<int>(std::ceil(std::fabs(sweep) * std::max(radius, endRadius) / kFineStep));
    double stepAngle = sweep / steps;
    Piece piece;
    piece.polyline.push_back(at);
    for (int k = 0; k < steps; ++k) {
        double middle = (k + 0.5) / steps;
        double r = radius + (endRadius - radius) * middle;
        double chord = 2 * r * std::sin(std::fabs(stepAngle) / 2);
        Point d = direction(heading + turn * middle);
        at = {at.x + d.x * chord, at.y + d.y * chord};
        piece.polyline.push_back(at);
    }
    heading += turn;
    return piece;
}

Point bezierAt(const Point& p0, const std::array<Point, 3>& c, double t) {
    double u = 1 - t;
    double a = u * u * u, b = 3 * u * u * t, e = 3 * u * t * t, f = t * t * t;
    return {a * p0.x + b * c[0].x + e * c[1].x + f * c[2].x,
            a * p0.y + b * c[0].y + e * c[1].y + f * c[2].y};
}

Piece bezier(Point& at, double& heading, const std::array<Point, 3>& c) {
    double hull = std::hypot(c[0].x - at.x, c[0].y - at.y) +
                  std::hypot(c[1].x - c[0].x, c[1].y - c[0].y) +
                  std::hypot(c[2].x - c[1].x, c[2].y - c[1].y);
    int steps = std::max(1, static_cast<int>(std::ceil(hull / kFineStep)));
    Piece piece;
    Point start = at;
    for (int k = 0; k <= steps; ++k)
        piece.polyline.push_back(bezierAt(start, c, double(k) / steps));
    Point last = c[2].x != c[1].x || c[2].y != c[1].y ? c[1] : c[0];
    heading = std::atan2(c[2].y - last.y, c[2].x - last.x) * 180 / std::numbers::pi;
    at = c[2];
    return piece;
}

std::vector<Piece> pieces(const PathShape& shape) {
    std::vector<Piece> list;
    Point at = shape.start;
    double heading = shape.heading;
    for (std::size_t i = 0; i < shape.segments.size(); ++i) {
        const Segment& s = shape.segments[i];
        switch (s.kind) {
            case Segment::Kind::Line:
                list.push_back(line(at, heading, s.length, static_cast<int>(i)));
                break;
            case Segment::Kind::Arc:
                list.push_back(turning(at, heading, s.radius, s.radius, s.turn));
                break;
            case Segment::Kind::Spiral:
                list.push_back(turning(at, heading, s.radius, s.endRadius, s.turn));
                break;
            case Segment::Kind::Bezier:
                list.push_back(bezier(at, heading, s.controls));
                break;
        }
    }
    return list;
}

}  // namespace

std::vector<PathSample> PathSampler::sample(const PathShape& shape) {
    std::vector<PathSample> samples;
    double travelled = 0;
    double next = 0;
    for (const Piece& piece : pieces(shape)) {
        for (std::size_t i = 1; i < piece.polyline.size(); ++i) {
            const Point& a = piece.polyline[i - 1];
            const Point& b = piece.polyline[i];
            double length = std::hypot(b.x - a.x, b.y - a.y);
            if (length <= 0) continue;
            for (; next <= travelled + length; next += 1) {
                double t = (next - travelled) / length;
                samples.push_back({{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, piece.axisLine});
            }
            travelled += length;
        }
    }
    return samples;
}

}  // namespace levels
