/*
 * Adds closed shapes to a context's current path without painting them. Each starts a new
 * sub-path, so no line joins it to what was there before and several shapes can be filled
 * together.
 */
#include "Paths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace paths {

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: w = 10, h = 30, r = 8 gives r = 5.
    r = std::min({r, w / 2, h / 2});
    const double pi = std::numbers::pi;
    cairo_new_sub_path(cr);
    // Cairo links each arc to the end of the previous one with a line, which draws the straight
    // sides.
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double angle) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners alternate every half step: 5 points give 10 corners 36 degrees
        // apart. Angle 0 puts the first tip straight up, and larger angles turn clockwise.
        const double a = angle + i * std::numbers::pi / points;
        const double r = i % 2 == 0 ? outer : inner;
        const double x = cx + r * std::sin(a), y = cy - r * std::cos(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

// `xy` holds x, y pairs, so it must have at least 2 * count values.
void polygon(cairo_t* cr, const double* xy, int count) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < count; ++i) {
        if (i == 0) {
            cairo_move_to(cr, xy[0], xy[1]);
        } else {
            cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
        }
    }
    cairo_close_path(cr);
}

}  // namespace paths
