#include "TrackPainter.h"

#include <cairo.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

#include "TrackStyle.h"
#include "art/Palette.h"

namespace levels {
namespace {

using Points = std::vector<engine::Vec2>;

// The rim is warm sand lit from the upper left; the groove is the palette's deep plum, its
// floor lit on the lower right as a hollow is.
constexpr Colour kRim = Colour::hex(0xf0cf8f);
constexpr Colour kRimLight = palette::kCream;
constexpr Colour kRimShade = Colour::hex(0xb9834a);
constexpr Colour kGrooveEdge = palette::kPlaqueDeep;
constexpr Colour kGrooveFloor = palette::kPlaque;
constexpr Colour kGrooveLit = Colour::hex(0x5d4287);
// Chevrons along the groove show which way the balls roll.
constexpr double kChevronSpacing = 78;
constexpr double kChevronSize = 9;

constexpr double kOutline = 2 * TrackStyle::kHalfWidth;
// The groove is a little wider than a ball, so the balls sit in it.
constexpr double kGroove = 56;
constexpr double kRing = TrackStyle::kPortalRadius - 4;
// How much the end hole's floor covers of what lies below it, in its middle and at its edge.
constexpr double kSeeThroughMiddle = 0.5;
constexpr double kSeeThroughEdge = 0.65;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Picture rows run downwards; field y runs upwards.
double py(float y) {
    return TrackPainter::kHeight - static_cast<double>(y);
}

void trace(cairo_t* cr, const Points& points, double dx, double dy) {
    cairo_new_path(cr);
    cairo_move_to(cr, points[0].x + dx, py(points[0].y) + dy);
    for (std::size_t i = 1; i < points.size(); ++i) {
        cairo_line_to(cr, points[i].x + dx, py(points[i].y) + dy);
    }
}

void stroke(cairo_t* cr, const Points& points, double width, const Colour& colour, double dx = 0,
            double dy = 0) {
    trace(cr, points, dx, dy);
    cairo_set_line_width(cr, width);
    colour.use(cr);
    cairo_stroke(cr);
}

// The unit direction of travel at point `i`, from its neighbours a few units either side.
engine::Vec2 heading(const Points& points, std::size_t i) {
    std::size_t a = i >= 4 ? i - 4 : 0;
    std::size_t b = std::min(points.size() - 1, i + 4);
    engine::Vec2 d = points[b] - points[a];
    return engine::Vec2(d.x, -d.y).getNormalized();  // in picture axes
}

void chevrons(cairo_t* cr, const Points& points) {
    cairo_set_line_width(cr, 3);
    palette::kCream.alpha(0.28).use(cr);
    auto spacing = static_cast<std::size_t>(kChevronSpacing);
    for (std::size_t i = spacing; i + spacing < points.size(); i += spacing) {
        engine::Vec2 d = heading(points, i);
        engine::Vec2 n(-d.y, d.x);
        double cx = points[i].x + 2, cy = py(points[i].y) + 3;
        cairo_new_path(cr);
        cairo_move_to(cr, cx - kChevronSize * (d.x - n.x), cy - kChevronSize * (d.y - n.y));
        cairo_line_to(cr, cx, cy);
        cairo_line_to(cr, cx - kChevronSize * (d.x + n.x), cy - kChevronSize * (d.y + n.y));
        cairo_stroke(cr);
    }
}

void track(cairo_t* cr, const Points& points) {
    // A soft shadow falls below the track: three strokes of rising density.
    stroke(cr, points, kOutline + 8, palette::kShadow.alpha(0.10), 0, 7);
    stroke(cr, points, kOutline + 3, palette::kShadow.alpha(0.14), 0, 6);
    stroke(cr, points, kOutline - 2, palette::kShadow.alpha(0.22), 0, 5);
    stroke(cr, points, kOutline, palette::kInk);
    // The rim, bevelled: lit on its upper left, shaded on its lower right.
    stroke(cr, points, kGroove + 16, kRimShade, 1.5, 2);
    stroke(cr, points, kGroove + 16, kRimLight, -1.5, -2);
    stroke(cr, points, kGroove + 12, kRim);
    // The groove, a hollow: dark where the rim shades it, its floor lit towards the lower right.
    stroke(cr, points, kGroove, kGrooveEdge);
    stroke(cr, points, kGroove - 4, kGrooveFloor);
    stroke(cr, points, kGroove - 14, kGrooveLit, 1.5, 2.5);
    stroke(cr, points, kGroove - 30, kGrooveLit.lighter(0.12).alpha(0.7), 2.5, 4);
    chevrons(cr, points);
}

void circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
}

void fillVertical(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    top.stop(g, 0);
    bottom.stop(g, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void fillRadial(cairo_t* cr, double x, double y, double r, const Colour& inner,
                const Colour& outer) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y - r * 0.25, 0, x, y, r);
    inner.stop(g, 0);
    outer.stop(g, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// What is at the bottom of an opening.
enum class Floor {
    Solid,      ///< the entry: a closed dark hollow
    SeeThrough  ///< the end: a dark floor the danger mark, drawn below, glows through
};

// A round opening in the track: an outlined ring, a dark hollow and a gleam on the ring.
void opening(cairo_t* cr, engine::Vec2 at, const Colour& top, const Colour& bottom, Floor floor) {
    double x = at.x, y = py(at.y);
    circle(cr, x, y + 5, TrackStyle::kPortalRadius + 2);
    palette::kShadow.alpha(0.3).use(cr);
    cairo_fill(cr);
    circle(cr, x, y, TrackStyle::kPortalRadius);
    palette::kInk.use(cr);
    cairo_fill(cr);
    circle(cr, x, y, kRing);
    fillVertical(cr, y - kRing, y + kRing, top, bottom);
    circle(cr, x, y, kRing - 9);
    palette::kInk.use(cr);
    cairo_fill(cr);
    circle(cr, x, y, TrackStyle::kHollowRadius);
    if (floor == Floor::Solid) {
        fillRadial(cr, x, y, TrackStyle::kHollowRadius, Colour::hex(0x05020a), palette::kPlaque);
    } else {
        // The floor replaces the track painted under it; the field shows through it darkly.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        fillRadial(cr, x, y, TrackStyle::kHollowRadius, Colour::hex(0x05020a, kSeeThroughMiddle),
                   palette::kPlaque.alpha(kSeeThroughEdge));
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_new_path(cr);
    cairo_arc(cr, x, y, kRing - 4.5, std::numbers::pi * 1.08, std::numbers::pi * 1.42);
    cairo_set_line_width(cr, 3);
    Colour{1, 1, 1, 0.55}.use(cr);
    cairo_stroke(cr);
}

// A cream arrow in the entry's hollow, pointing the way the balls roll off.
void entryArrow(cairo_t* cr, const Points& points) {
    engine::Vec2 d = heading(points, 4);
    engine::Vec2 n(-d.y, d.x);
    double x = points[0].x + d.x * 3, y = py(points[0].y) + d.y * 3;
    double s = 11;
    cairo_new_path(cr);
    cairo_move_to(cr, x + d.x * s, y + d.y * s);
    cairo_line_to(cr, x - d.x * s * 0.6 + n.x * s, y - d.y * s * 0.6 + n.y * s);
    cairo_line_to(cr, x - d.x * s * 0.6 - n.x * s, y - d.y * s * 0.6 - n.y * s);
    cairo_close_path(cr);
    palette::kCream.alpha(0.9).use(cr);
    cairo_fill(cr);
}

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<unsigned char> TrackPainter::png(const std::vector<Points>& paths) {
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight));
    std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const Points& points : paths) {
        if (points.size() >= 2) track(cr, points);
    }
    // Openings go over every track, so a hole is never hidden by a path passing near it.
    for (const Points& points : paths) {
        if (points.size() < 2) continue;
        opening(cr, points.front(), palette::kTealTop, palette::kTealBottom, Floor::Solid);
        entryArrow(cr, points);
        opening(cr, points.back(), palette::kOrangeTop, palette::kRedBottom, Floor::SeeThrough);
    }
    cairo_surface_flush(surface.get());
    std::vector<unsigned char> bytes;
    if (cairo_surface_write_to_png_stream(surface.get(), append, &bytes) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot encode the path picture");
    }
    return bytes;
}

}  // namespace levels
