#pragma once

#include <cairo.h>

/// Shape outlines added to the current path of a context (y down, angles in radians).
namespace paths {

/// A rectangle with corners rounded by radius `r`.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
/// A star with `points` tips on radius `outer` and notches on radius `inner`, its first tip
/// at `angle` (0 = straight up).
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double angle = 0);
/// A circle.
void circle(cairo_t* cr, double cx, double cy, double r);
/// A closed polygon through `count` points given as x, y pairs.
void polygon(cairo_t* cr, const double* xy, int count);

}  // namespace paths
