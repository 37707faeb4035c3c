#pragma once

#include <cairo.h>

#include "Colour.h"

/// The painting habits shared by every picture: outlines, glossy faces, soft shadows.
namespace style {

/// Outline width of buttons, panels and icons, in pixels.
inline constexpr double kOutline = 4;

/// Fills the current path with a vertical gradient from `top` (at y0) to `bottom` (at y1),
/// keeping the path.
void fillVertical(cairo_t* cr, const Colour& top, const Colour& bottom, double y0, double y1);
/// Strokes the current path in the ink colour at `width`, keeping the path.
void outline(cairo_t* cr, double width = kOutline);
/// Paints a soft shadow of the current path offset by (dx, dy), keeping the path.
void dropShadow(cairo_t* cr, double dx, double dy, double blur);
/// A pressable round button face: shadow, outline, gradient face, gloss and rim shade.
void glossyDisc(cairo_t* cr, double cx, double cy, double r, const Colour& top,
                const Colour& bottom);
/// Paints the current path as an icon: an ink outline around a cream face (consumes it).
void iconInk(cairo_t* cr, double outlineWidth = 3);
/// Paints the current path as lettering: shadow, thick ink outline and a vertical gradient
/// fill between y0 and y1 (consumes it).
void letteringInk(cairo_t* cr, const Colour& top, const Colour& bottom, double y0, double y1,
                  double outlineWidth);
/// A radial glow of `colour` fading to transparent at radius `r`.
void glow(cairo_t* cr, double cx, double cy, double r, const Colour& colour);
/// A gold coin with a star stamped on it, radius `r`.
void coin(cairo_t* cr, double cx, double cy, double r);
/// A five-point star in gold with outline and gloss (or dim grey when `lit` is false).
void goldStar(cairo_t* cr, double cx, double cy, double r, double angle, bool lit);

}  // namespace style
