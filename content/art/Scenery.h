#pragma once

#include <cairo.h>

#include <cstdint>

#include "Colour.h"

/// Landscape pieces shared by the backgrounds and the level map. Coordinates are the
/// context's user space with y down, except where a function says otherwise.
namespace scenery {

/// A vertical gradient through `count` colours spread evenly from y0 to y1, over the
/// rectangle (0, y0)-(w, y1).
void skyBand(cairo_t* cr, double w, double y0, double y1, const Colour* colours, int count);
/// A range of rolling hills: the area below a wavy ridge around `ridgeY` (down to
/// `bottom`), `amplitude` high, its shape drawn from `seed`; a lighter rim on the ridge.
void hills(cairo_t* cr, double w, double ridgeY, double amplitude, double bottom,
           std::uint32_t seed, const Colour& colour);
/// `count` soft out-of-focus lights scattered over (0, y0)-(w, y1).
void bokeh(cairo_t* cr, double w, double y0, double y1, int count, std::uint32_t seed,
           const Colour& colour);
/// `count` small twinkling stars over (0, y0)-(w, y1).
void stars(cairo_t* cr, double w, double y0, double y1, int count, std::uint32_t seed);
/// A cluster of leaves growing from (x, y) in the direction `angle` (radians, 0 = up).
void leaves(cairo_t* cr, double x, double y, double size, double angle, std::uint32_t seed,
            const Colour& colour);
/// A glowing flower on a thin stem, blooming at (x, y).
void lanternFlower(cairo_t* cr, double x, double y, double size, const Colour& glow);
/// Darkens the corners of a w × h picture.
void vignette(cairo_t* cr, double w, double h, double strength);

}  // namespace scenery
